// The level briefing, typed letter by letter with a letter sound when the briefing panel first shows.
#pragma once
#include <string>
#include <string_view>

#include "missions/letter_typer.h"

namespace hero_city {

/// Types the briefing of the game state's `CurrentLevel` (1 to 12; any other level types nothing).
/// Plays `sound` once per character through the audio source on its own object, one-shot, so a
/// letter's sound overlaps the previous one.
class TypeWriter final : public LetterTyper {
protected:
    void start() override;
    std::string_view script_name() const override { return "TypeWriter"; }
    std::string choose_message() const override;
    void on_letter_typed() override;
};

}  // namespace hero_city
