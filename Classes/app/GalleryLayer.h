#pragma once

#include <vector>

#include "engine/scene/scene.h"

/// A developer screen that shows a bubble of every kind and colour, the counters' looks, a group of each shape
/// and the five skill pictures.
class GalleryLayer : public engine::Layer {
public:
    /// The gallery, with the content it shows loaded.
    static GalleryLayer* create();
    bool init() override;

private:
    void addCaption(float y, const char* caption);
    void addRow(float y, const char* caption, const std::vector<engine::Node*>& items);
};
