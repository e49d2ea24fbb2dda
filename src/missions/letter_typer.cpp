// Choosing the text at start and typing it letter by letter.
#include "missions/letter_typer.h"

#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"

namespace hero_city {

void LetterTyper::start() {
    textComp = get_component<TextLabel>();
    if (textComp.is_none()) {
        log().error("No text label has been found on ", object().name(), " for ", script_name(), " !");
        return;
    }
    message = choose_message();
    textComp->text.clear();
    start_routine(TypeText());
}

Routine LetterTyper::TypeText() {
    if (message.empty() || textComp.is_none()) co_return;
    // A message changed while typing does not change what is being typed.
    const std::string letters = message;
    if (TextLabel* label = textComp.get()) {
        // Room for the whole message at once, so the label's text does not grow letter by letter.
        label->text.reserve(label->text.size() + letters.size());
        // Laid out as it will end, the lines already typed stay put as the next ones begin.
        label->layout_text = label->text + letters;
    }
    for (const char letter : letters) {
        // Whatever other code wrote to the label meanwhile stays in front of the new letter.
        if (TextLabel* label = textComp.get()) label->text += letter;
        on_letter_typed();
        co_await next_frame();
        co_await wait_seconds(letterPause);
    }
    log().info("call");
}

}  // namespace hero_city
