// Names of the UI widget components, for records that refer to widgets without using them.
#pragma once

namespace hero_city {

class TextLabel;     ///< text and colour
class Image;         ///< picture, fill amount 0..1, colour with alpha
class Button;        ///< interactable flag and click actions
class Slider;        ///< value 0..1
class ControlGroup;  ///< opacity 0..1, interactable, catches touches

}  // namespace hero_city
