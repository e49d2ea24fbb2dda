// The praise line of a hero-freed dialog, typed letter by letter when the dialog first shows.
#pragma once
#include <string>
#include <string_view>

#include "missions/letter_typer.h"

namespace hero_city {

/// Types the praise line when the preference "Counts" is 3, 6 or 9 as the dialog first shows, and
/// nothing otherwise. Silent: it has the `sound` field and never plays it. Each of the hero-freed
/// dialogs carries its own, so each types once, the first time it is shown.
class FreeHerosDialoge final : public LetterTyper {
protected:
    std::string_view script_name() const override { return "FreeHerosDialoge"; }
    std::string choose_message() const override;
};

}  // namespace hero_city
