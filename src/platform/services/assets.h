// Assets that scene content points at: pictures for image widgets, clips for audio sources, materials
// for the renderer.
#pragma once
#include <memory>
#include <string>

namespace hero_city {

/// A picture an image widget can show. Shared by every widget that shows it.
struct Picture {
    std::string name;
};

/// A sound. `length_seconds` is its playing time at normal pitch.
struct AudioClip {
    std::string name;
    float length_seconds = 0.0f;
};

/// What the renderer draws a surface or the sky with.
struct Material {
    std::string name;
};

/// None when unset.
using PictureRef = std::shared_ptr<const Picture>;
using AudioClipRef = std::shared_ptr<const AudioClip>;
using MaterialRef = std::shared_ptr<const Material>;

}  // namespace hero_city
