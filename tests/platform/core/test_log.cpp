// Checks the engine log: kept lines and their order, the ring's window, and a line per frame
// that costs no allocation.
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

// Allocations through the global operator new while counting is switched on. Every form of
// new in libstdc++ that is not replaced here goes through this one.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

// g++ sees malloc inside operator new and free inside operator delete and, not knowing they pair
// up, calls it a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace hero_city {
namespace {

// Counts the allocations made while it is alive.
class AllocationCounter {
public:
    AllocationCounter() {
        allocations = 0;
        counting = true;
    }
    ~AllocationCounter() { counting = false; }
    long count() const { return allocations.load(); }
};

std::vector<std::pair<LogLevel, std::string>> levels_and_texts(const Log& log) {
    std::vector<std::pair<LogLevel, std::string>> out;
    for (const LogLine& line : log.lines())
        out.emplace_back(line.level, line.text);
    return out;
}

using Lines = std::vector<std::pair<LogLevel, std::string>>;
using Texts = std::vector<std::string>;

TEST(LogCapture, KeepsEveryLineWithItsLevelInOrder) {
    Log log(Log::Mode::Capture, 0, false);
    log.info("Count Is :", 5);
    log.warning("Please write insctruction for Level->", 3, " Objective->", 2, " in the inspector !");
    log.error("No Players have been assigned in the inspector !");
    log.info("at ", Vec3{1, 2.5f, -3}, " turned ", Quat{}, " speed ", 0.5f, " ok ", true);
    log.write(LogLevel::Warning, "cliks", -1);
    for (int i = 0; i < 300; ++i)
        log.info(i);  // more than any initial reserve

    const Lines lines = levels_and_texts(log);
    ASSERT_EQ(lines.size(), 305u);
    EXPECT_EQ(lines[0], (std::pair{LogLevel::Info, std::string("Count Is :5")}));
    EXPECT_EQ(
        lines[1],
        (std::pair{LogLevel::Warning,
                   std::string("Please write insctruction for Level->3 Objective->2 in the inspector !")}));
    EXPECT_EQ(lines[2],
              (std::pair{LogLevel::Error, std::string("No Players have been assigned in the inspector !")}));
    EXPECT_EQ(
        lines[3],
        (std::pair{LogLevel::Info,
                   std::string("at (1.00, 2.50, -3.00) turned (0.00, 0.00, 0.00, 1.00) speed 0.5 ok True")}));
    EXPECT_EQ(lines[4], (std::pair{LogLevel::Warning, std::string("cliks-1")}));
    EXPECT_EQ(lines[5].second, "0");
    EXPECT_EQ(lines[304].second, "299");
}

TEST(LogCapture, FiltersTextsByLevel) {
    Log log(Log::Mode::Capture, 0, false);
    log.info("a");
    log.error("b");
    log.info("c");
    log.warning("d");
    log.error("e");
    EXPECT_EQ(log.texts(LogLevel::Info), (Texts{"a", "c"}));
    EXPECT_EQ(log.texts(LogLevel::Warning), (Texts{"d"}));
    EXPECT_EQ(log.texts(LogLevel::Error), (Texts{"b", "e"}));
    EXPECT_EQ(log.texts(), (Texts{"a", "b", "c", "d", "e"}));
}

TEST(LogCapture, ClearForgetsKeptLines) {
    Log log(Log::Mode::Capture, 0, false);
    log.info("old");
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    log.error("new");
    EXPECT_EQ(levels_and_texts(log), (Lines{{LogLevel::Error, "new"}}));
}

TEST(LogRing, KeepsTheLastLinesOldestFirst) {
    Log log(Log::Mode::Ring, 3, false);
    log.info("one");
    log.warning("two");
    EXPECT_EQ(log.texts(), (Texts{"one", "two"}));  // not yet full

    log.error("three");
    log.info("four");
    log.warning("five");
    EXPECT_EQ(levels_and_texts(log),
              (Lines{{LogLevel::Error, "three"}, {LogLevel::Info, "four"}, {LogLevel::Warning, "five"}}));
    EXPECT_EQ(log.texts(LogLevel::Warning), (Texts{"five"}));
    EXPECT_EQ(log.texts(LogLevel::Info), (Texts{"four"}));

    for (int i = 0; i < 10; ++i)
        log.info("line ", i);  // wraps several times
    EXPECT_EQ(log.texts(), (Texts{"line 7", "line 8", "line 9"}));
}

TEST(LogRing, ClearForgetsKeptLines) {
    Log log(Log::Mode::Ring, 3, false);
    log.info("a");
    log.info("b");
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    log.error("c");
    EXPECT_EQ(levels_and_texts(log), (Lines{{LogLevel::Error, "c"}}));
    log.info("d");
    log.info("e");
    log.info("f");
    EXPECT_EQ(log.texts(), (Texts{"d", "e", "f"}));
}

TEST(LogRing, CountsEveryLineWrittenAtEachLevelThroughWrapsAndClears) {
    Log log(Log::Mode::Ring, 2, false);
    for (int i = 0; i < 5; ++i)
        log.error("lost ", i);  // the ring keeps two of them
    log.warning("w");
    log.clear();
    log.info("i");
    EXPECT_EQ(log.written(LogLevel::Error), 5u);
    EXPECT_EQ(log.written(LogLevel::Warning), 1u);
    EXPECT_EQ(log.written(LogLevel::Info), 1u);
}

TEST(LogRing, WithoutRoomKeepsTheLastLine) {
    Log log(Log::Mode::Ring, 0, false);
    log.info("a");
    log.warning("b");
    EXPECT_EQ(levels_and_texts(log), (Lines{{LogLevel::Warning, "b"}}));
}

TEST(LogRing, LineThatFitsItsSlotDoesNotAllocate) {
    // Echo on, as outside tests: stderr goes through C stdio, not through operator new.
    Log log(Log::Mode::Ring, 4, true);
    const Vec3 position{1234.5f, -0.25f, 99.0f};
    const Quat rotation{0.0f, 0.70710678f, 0.0f, 0.70710678f};
    {
        AllocationCounter counter;
        for (int frame = 0; frame < 10; ++frame) {  // more frames than slots: the ring wraps
            log.info("Frame ", frame, " hero at ", position, " facing ", rotation, " speed ", 12.75f,
                     " flying ", true);
            log.warning("Count Is :", frame * 1000);
        }
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_EQ(log.texts(LogLevel::Warning), (Texts{"Count Is :8000", "Count Is :9000"}));
    EXPECT_EQ(
        log.texts(LogLevel::Info).back(),
        "Frame 9 hero at (1234.50, -0.25, 99.00) facing (0.00, 0.71, 0.00, 0.71) speed 12.75 flying True");

    // The counter does see a line too long for its slot's room.
    const std::string long_text(1000, 'x');
    {
        AllocationCounter counter;
        log.info(long_text);
        EXPECT_GT(counter.count(), 0);
    }
}

}  // namespace
}  // namespace hero_city
