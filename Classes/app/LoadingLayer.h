#pragma once

#include "engine/scene/scene.h"

/// The first screen: shows the loading picture while the shared managers load, then opens the home screen.
class LoadingLayer : public engine::Layer {
public:
    /// The loading screen, or none when it cannot be set up.
    static LoadingLayer* create();
    bool init() override;

private:
    /// The loading work: campaign data, sounds, the tutorial finger; then the home screen.
    void load();
};
