// Draws the minimap kit's maps over the scene: the frame where the scene places it, the hero in the
// middle and the markers where the map laid them out this frame.
#pragma once

namespace hero_city {

class World;

/// Needs a current ImGui frame. Main thread only.
class MinimapPainter {
public:
    /// Draws every map in play that has a target and a ScreenRect, on a `width` by `height` pixel
    /// screen: a disc (or a square) inscribed in its place, its edge `map_radius` minimap units from
    /// the middle, the followed hero as an arrow in the middle and every shown marker as a dot.
    void paint(const World& world, int width, int height);
    /// Markers drawn by the last `paint`, the hero's arrow not counted.
    int markers_drawn() const { return markers_drawn_; }

private:
    int markers_drawn_ = 0;
};

}  // namespace hero_city
