#pragma once

#include <vector>

#include "engine/scene/scene.h"

class DialogLayer;

/// Puts every open dialog on the running scene over one translucent shade, in opening order, and carries them
/// to the new scene when the running scene changes.
class DialogManager : public engine::Ref {
public:
    /// The z-order of the shade; each dialog shown takes the next number above the last one given.
    static constexpr int SHADE_Z_ORDER = 20000;

    /// The process-wide manager, made on first use and never destroyed.
    static DialogManager* getInstance();

    /// Places a dialog on the scene above the others and holds it until dismissDialog.
    void showDialog(DialogLayer* dialog);
    /// Takes a dialog off its scene and lets it go; the shade goes with the last one.
    void dismissDialog(DialogLayer* dialog);
    /// How many dialogs are open.
    size_t getRunningDialogCount() const { return running_.size(); }
    /// The open dialogs, oldest first.
    const std::vector<DialogLayer*>& getRunningDialogs() const { return running_; }
    /// Whether the manager holds the dialog.
    bool isRunningDialog(const DialogLayer* dialog) const;
    /// The shade under the dialogs.
    engine::Node* getShade() const { return shade_.get(); }

private:
    DialogManager();
    void scheduleSceneCheck();
    void checkScene();
    static void moveTo(engine::Node* node, engine::Scene* scene);

    std::vector<DialogLayer*> running_;
    // Held, so that an address reused by a later scene can never pass for the one the dialogs sit in.
    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<engine::LayerColor> shade_;
    int zCounter_ = SHADE_Z_ORDER;
};
