/*
 * Builds a widget tree from layout JSON. The entry points parse the text, load the sprite sheets
 * it lists, read the root object recursively and finally register the animations under the file
 * name. For each object readWidget lets createWidget pick the class and apply its own fields, then
 * readCommon apply the shared ones, and only then attaches the children. Unparsable text or a
 * missing root yields null and a log line.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ActionManagerEx.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace engine::ui {

namespace jf = jsonfields;

namespace {

struct Picture {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
};

// A picture is a file name, {"file": name} or {"frame": sprite frame name}.
Picture pictureOf(const Json::Value& object, const char* key)
{
    const Json::Value& v = jf::member(object, key);
    if (v.isString()) return {v.asString(), TextureResType::LOCAL};
    // A frame name wins over a file name when both are given. With neither, the result is an empty
    // name of type LOCAL, which readPanel tests for.
    if (jf::member(v, "frame").isString()) return {jf::text(v, "frame"), TextureResType::PLIST};
    return {jf::text(v, "file"), TextureResType::LOCAL};
}

Color3B colorOf(const Json::Value& object, const char* key, const Color3B& fallback)
{
    const Json::Value& v = jf::member(object, key);
    // Only an array of three elements is read, and each element is converted with the matching
    // component of the fallback as its own default.
    if (!v.isArray() || v.size() != 3) return fallback;
    return Color3B(jf::toByte(v[0], fallback.r), jf::toByte(v[1], fallback.g), jf::toByte(v[2], fallback.b));
}

TextHAlignment hAlignOf(const Json::Value& v, TextHAlignment fallback)
{
    std::string a = jf::text(v, "hAlign");
    // An absent or unknown name gives the fallback, so a misspelt one is not logged.
    return a == "left" ? TextHAlignment::LEFT : a == "center" ? TextHAlignment::CENTER : a == "right" ? TextHAlignment::RIGHT : fallback;
}

TextVAlignment vAlignOf(const Json::Value& v, TextVAlignment fallback)
{
    std::string a = jf::text(v, "vAlign");
    return a == "top" ? TextVAlignment::TOP : a == "center" ? TextVAlignment::CENTER : a == "bottom" ? TextVAlignment::BOTTOM : fallback;
}

void readPanel(Layout* panel, const Json::Value& v)
{
    // The present flag is the default, so a class that turns clipping on in init, as PageView
    // does, keeps it unless the file says otherwise.
    panel->setClippingEnabled(jf::boolean(v, "clipping", panel->isClippingEnabled()));
    // Any array here switches the solid colour on; one of the wrong length paints white.
    if (jf::member(v, "backgroundColor").isArray()) {
        panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        panel->setBackGroundColor(colorOf(v, "backgroundColor", Color3B::WHITE));
        panel->setBackGroundColorOpacity(jf::byte(v, "backgroundOpacity", 255));
    }
    Picture bg = pictureOf(v, "backgroundImage");
    if (!bg.name.empty()) panel->setBackGroundImage(bg.name, bg.type);
}

void readScroll(ScrollView* view, const Json::Value& v)
{
    std::string direction = jf::text(v, "direction", "vertical");
    view->setDirection(direction == "horizontal" ? ScrollView::Direction::HORIZONTAL
                       : direction == "both"     ? ScrollView::Direction::BOTH
                       : direction == "none"     ? ScrollView::Direction::NONE
                                                 : ScrollView::Direction::VERTICAL);
    view->setBounceEnabled(jf::boolean(v, "bounce", false));
    view->setInertiaScrollEnabled(jf::boolean(v, "inertia", true));
}

void readText(Text* text, const Json::Value& v)
{
    text->setFontName(jf::text(v, "fontName", "Arial"));
    text->setFontSize(jf::number(v, "fontSize", 20));
    text->setTextColor(Color4B(colorOf(v, "textColor", Color3B::WHITE), 255));
    text->setTextHorizontalAlignment(hAlignOf(v, TextHAlignment::LEFT));
    text->setTextVerticalAlignment(vAlignOf(v, TextVAlignment::TOP));
    const Json::Value& shadow = jf::member(v, "shadow");
    if (shadow.isObject())
        text->enableShadow(Color4B(colorOf(shadow, "color", Color3B::BLACK), jf::byte(shadow, "opacity", 255)),
                           Size(jf::number(shadow, "x", 2), jf::number(shadow, "y", -2)));
    text->setString(jf::text(v, "text"));
}

void readButton(Button* button, const Json::Value& v)
{
    Picture normal = pictureOf(v, "normal"), pressed = pictureOf(v, "pressed"), disabled = pictureOf(v, "disabled");
    button->loadTextureNormal(normal.name, normal.type);
    button->loadTexturePressed(pressed.name, pressed.type);
    button->loadTextureDisabled(disabled.name, disabled.type);
    button->setTitleFontName(jf::text(v, "titleFontName", "Arial"));
    button->setTitleFontSize(jf::number(v, "titleFontSize", 14));
    button->setTitleColor(colorOf(v, "titleColor", Color3B::WHITE));
    button->setTitleText(jf::text(v, "titleText"));
    button->setZoomScale(jf::number(v, "zoomScale", button->getZoomScale()));
}

void readTextField(TextField* field, const Json::Value& v)
{
    field->setFontName(jf::text(v, "fontName", "Arial"));
    field->setFontSize(jf::number(v, "fontSize", 20));
    field->setTextColor(colorOf(v, "textColor", Color3B::WHITE));
    field->setPlaceHolderColor(colorOf(v, "placeholderColor", Color3B::GRAY));
    field->setPlaceHolder(jf::text(v, "placeholder"));
    // The length limit and password mode are set before the text, so they are already in force
    // when setString runs.
    field->setMaxLength(jf::integer(v, "maxLength", 0));
    field->setPasswordEnabled(jf::boolean(v, "password", false));
    field->setString(jf::text(v, "text"));
}

// Creates the widget and applies the fields particular to its class. Class names are
// case-sensitive; an unknown one is logged and becomes a plain Widget, so its shared fields and
// children are still read.
Widget* createWidget(const std::string& kind, const Json::Value& v, const std::string& file)
{
    if (kind == "Panel" || kind == "Layout") {
        Layout* panel = Layout::create();
        readPanel(panel, v);
        return panel;
    }
    if (kind == "ScrollView" || kind == "ListView") {
        ScrollView* view = kind == "ListView" ? ListView::create() : ScrollView::create();
        // The direction is set in readScroll before the list's gravity and margin, because the
        // setters of those two lay the list out by direction.
        readPanel(view, v);
        readScroll(view, v);
        if (auto* list = dynamic_cast<ListView*>(view)) {
            // The name "center" maps to CENTER_HORIZONTAL but centres horizontal lists as well,
            // since ListView::refreshView treats a gravity that is neither of the two sides as
            // centred.
            std::string g = jf::text(v, "gravity", "center");
            list->setGravity(g == "left" ? ListView::Gravity::LEFT : g == "right" ? ListView::Gravity::RIGHT
                             : g == "top" ? ListView::Gravity::TOP : g == "bottom" ? ListView::Gravity::BOTTOM
                             : g == "centerVertical" ? ListView::Gravity::CENTER_VERTICAL
                                                     : ListView::Gravity::CENTER_HORIZONTAL);
            list->setItemsMargin(jf::number(v, "itemsMargin", 0));
        }
        return view;
    }
    if (kind == "PageView") {
        PageView* pages = PageView::create();
        readPanel(pages, v);
        return pages;
    }
    if (kind == "ImageView") {
        ImageView* image = ImageView::create();
        Picture p = pictureOf(v, "image");
        image->loadTexture(p.name, p.type);
        return image;
    }
    if (kind == "Button") {
        Button* button = Button::create();
        readButton(button, v);
        return button;
    }
    if (kind == "Text") {
        Text* text = Text::create();
        readText(text, v);
        return text;
    }
    if (kind == "TextBMFont") return TextBMFont::create(jf::text(v, "text"), jf::text(v, "fntFile"));
    if (kind == "TextField") {
        TextField* field = TextField::create();
        readTextField(field, v);
        return field;
    }
    if (kind != "Widget") log("LayoutReader: %s: unknown widget class %s, read as a plain widget", file.c_str(), kind.c_str());
    return Widget::create();
}

void readCommon(Widget* w, const Json::Value& v)
{
    w->setName(jf::text(v, "name"));
    w->setTag(jf::integer(v, "tag", Node::INVALID_TAG));
    w->setActionTag(jf::integer(v, "actionTag", 0));
    // With only one side given, the other keeps its current value; with neither, the widget's size
    // is left alone.
    if (jf::member(v, "width").isNumeric() || jf::member(v, "height").isNumeric())
        w->setContentSize(Size(jf::number(v, "width", w->getContentSize().width),
                               jf::number(v, "height", w->getContentSize().height)));
    const Vec2& anchor = w->getAnchorPoint();
    w->setAnchorPoint(Vec2(jf::number(v, "anchorX", anchor.x), jf::number(v, "anchorY", anchor.y)));
    w->setPosition(jf::number(v, "x", 0), jf::number(v, "y", 0));
    // The common scale is the default for both axes: scale 2 with scaleX 3 gives 3 and 2.
    float scale = jf::number(v, "scale", 1);
    w->setScale(jf::number(v, "scaleX", scale), jf::number(v, "scaleY", scale));
    w->setRotation(jf::number(v, "rotation", 0));
    w->setVisible(jf::boolean(v, "visible", true));
    w->setOpacity(jf::byte(v, "opacity", 255));
    w->setColor(colorOf(v, "color", Color3B::WHITE));
    w->setTouchEnabled(jf::boolean(v, "touchEnabled", w->isTouchEnabled()));
    w->setEnabled(jf::boolean(v, "enabled", true));
}

// Returns null for anything but an object, which callers treat as a skipped child or a missing
// root. Reading is depth first: a child is complete with its own subtree before it is attached.
Widget* readWidget(const Json::Value& v, const std::string& file)
{
    if (!v.isObject()) return nullptr;
    Widget* w = createWidget(jf::text(v, "class", "Widget"), v, file);
    // Has to follow createWidget, since the defaults for size, anchor and touch are read from the
    // widget as its class left it.
    readCommon(w, v);
    // After the view's own size: the inner panel is never smaller.
    if (auto* scroll = dynamic_cast<ScrollView*>(w))
        scroll->setInnerContainerSize(Size(jf::number(v, "innerWidth", 0), jf::number(v, "innerHeight", 0)));
    const Json::Value& children = jf::member(v, "children");
    if (!children.isArray()) return w;
    // Page and list views keep their own ordered lists, which addPage and pushBackCustomItem fill,
    // so their children take a separate route.
    auto* pages = dynamic_cast<PageView*>(w);
    auto* list = dynamic_cast<ListView*>(w);
    for (const Json::Value& c : children) {
        Widget* child = readWidget(c, file);
        if (!child) continue;
        if (pages) {
            // The page is resized to the view and repositioned by addPage, so the width, height, x
            // and y given for a page have no lasting effect.
            if (auto* page = dynamic_cast<Layout*>(child)) pages->addPage(page);
            else log("LayoutReader: %s: a page of %s is no panel, skipped", file.c_str(), w->getName().c_str());
        } else if (list) {
            // The list positions its items and sizes its inner container itself, replacing the
            // child's x and y and the inner size set above.
            list->pushBackCustomItem(child);
        } else {
            // The z field is read for this case alone; pages and list items ignore it.
            w->addChild(child, jf::integer(c, "z", 0));
        }
    }
    return w;
}

} // namespace

Widget* LayoutReader::widgetFromJsonFile(const std::string& file)
{
    std::string text = FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty()) {
        log("LayoutReader: cannot read %s", file.c_str());
        return nullptr;
    }
    return widgetFromJsonString(text, file);
}

Widget* LayoutReader::widgetFromJsonString(const std::string& text, const std::string& fileName)
{
    Json::Value doc;
    std::string error;
    if (!jf::parse(text, doc, error)) {
        log("LayoutReader: %s is not JSON: %s", fileName.c_str(), error.c_str());
        return nullptr;
    }
    // Sheets are loaded before the tree is read, because its widgets may name sprite frames from
    // them.
    const Json::Value& sheets = jf::member(doc, "sheets");
    if (sheets.isArray())
        for (const Json::Value& s : sheets)
            if (s.isString()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(s.asString());
    Widget* root = readWidget(jf::member(doc, "root"), fileName);
    if (!root) {
        log("LayoutReader: %s has no root widget", fileName.c_str());
        return nullptr;
    }
    // Done last, as it needs the finished tree. It also runs for a document without animations,
    // passing an empty list.
    ActionManagerEx::getInstance()->registerLayoutAnimations(fileName, root,
                                                             readLayoutAnimations(jf::member(doc, "animations"), fileName));
    return root;
}

} // namespace engine::ui
