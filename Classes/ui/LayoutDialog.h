#pragma once

#include <string>
#include <utility>

#include "engine/ui/ui.h"
#include "ui/DialogLayer.h"
#include "ui/LayoutWidgets.h"

/// A dialog whose content is a layout file under "ui/": it opens with the file's animation "dakai" at 0.05 s a
/// frame, then loops "daiji", and lets go of the file's animations when dismissed. A new dialog is one subclass:
/// pass the file to the constructor, call init() first in its own init, then find its widgets with widget<T>().
class LayoutDialog : public DialogLayer {
public:
    /// The layout file the content came from.
    const std::string& getLayoutFile() const { return file_; }
    /// The layout's root widget.
    engine::ui::Widget* getLayoutRoot() const { return root_; }

protected:
    explicit LayoutDialog(std::string file) : file_(std::move(file)) {}
    /// A layout whose opening animation has another name, followed by "daiji" or by nothing.
    LayoutDialog(std::string file, std::string opening, bool idles)
        : file_(std::move(file)), opening_(std::move(opening)), idles_(idles)
    {
    }
    bool init() override;
    /// Reads the layout and starts its opening animation.
    engine::Node* dialogContentNode() override;

    /// A widget of the layout by name or path under the root, of the kind W; none (logged) when absent.
    template <class W>
    W* widget(const std::string& path) const
    {
        return layoutWidget<W>(root_, file_, path);
    }

    /// A dialog of class D built from its constructor's arguments and set up; none when its layout fails. D names
    /// LayoutDialog its friend when its constructor is not public.
    template <class D, class... Args>
    static D* make(Args&&... args)
    {
        auto* dialog = new D(std::forward<Args>(args)...);
        if (!dialog->init()) {
            delete dialog;
            return nullptr;
        }
        dialog->autorelease();
        return dialog;
    }

    /// Makes a widget a button: on touch ended it plays the click and runs the callback. Ignores a missing widget.
    static void onTapped(engine::ui::Widget* widget, std::function<void()> callback);
    /// The same without the click sound, for buttons that play none or their own.
    static void onTouchEnded(engine::ui::Widget* widget, std::function<void()> callback);

private:
    std::string file_;
    std::string opening_ = "dakai";
    bool idles_ = true;
    engine::ui::Widget* root_ = nullptr;
};
