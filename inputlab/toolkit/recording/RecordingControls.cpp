/*
 * Wraps each element of a platform's ControlFactory in one with the same interface, which forwards
 * calls and keeps what a recording needs to know. Elements enter themselves in the factory's list
 * as they are made, and typedTexts, windowDigest and find all walk that list in creation order. A
 * click on the platform's button and a press made through the factory both go through
 * Element::pressed, which calls the watcher before and after the handler. The factory must outlive
 * its elements, since each takes itself off the list when destroyed.
 */
#include "inputlab/toolkit/recording/RecordingControls.h"

#include "records/Digest.h"

#include <algorithm>

namespace ui::recording {

using Element = RecordingControlFactory::Element;

namespace {

// Separates the parts of a description, which texts typed by a student cannot hold.
constexpr char kSeparator = '\x1f';

// The platform's element of kind Interface, under the same interface.
template <class Interface> class Recorded : public Interface, public Element {
public:
    Recorded(RecordingControlFactory& factory, const ControlLook& look, Kind kind,
             const ControlBackend* parent, std::unique_ptr<Interface> platform)
        : Element(factory, look, kind, parent), platform_(std::move(platform)) {}

    ControlBackend& platform() const override { return *platform_; }
    // A visible element named edit1 gives "edit1", separator, "1", separator. Derived elements add
    // their contents after this, so a change to the order or the separators changes every digest.
    void describe(std::string& into) const override {
        into.append(name).push_back(kSeparator);
        into.push_back(shown_ ? '1' : '0');
        into.push_back(kSeparator);
    }

    void setVisible(bool visible) override {
        // Keeps what the trainer asked for, which describe and onScreen use, so that neither
        // depends on what the platform reports.
        shown_ = visible;
        platform_->setVisible(visible);
    }
    bool visible() const override { return platform_->visible(); }
    void setWidth(int pixels) override { platform_->setWidth(pixels); }
    bool shown() const override { return platform_->shown(); }
    bool hasFocus() const override { return platform_->hasFocus(); }
    void takeFocus() override { platform_->takeFocus(); }

protected:
    Interface& own() const { return *platform_; }

private:
    std::unique_ptr<Interface> platform_;
};

class RecordedForm : public Recorded<FormBackend> {
public:
    using Recorded::Recorded;

    // The window is shown on screen and never in a replay: only its contents count.
    void describe(std::string&) const override {}
    void close() override { own().close(); }
    void setTabOrder(const std::vector<const ControlBackend*>& order) override {
        std::vector<const ControlBackend*> platforms;
        for (const ControlBackend* element : order) {
            // The platform knows only its own elements, so each wrapper is replaced by the one it
            // holds, in the same order.
            platforms.push_back(&RecordingControlFactory::platformOf(*element));
        }
        own().setTabOrder(platforms);
    }
};

class RecordedLabel : public Recorded<LabelBackend> {
public:
    using Recorded::Recorded;

    void describe(std::string& into) const override {
        Recorded::describe(into);
        into.append(text_).push_back(kSeparator);
    }
    void setText(const std::string& text) override {
        // describe reads this copy; a label whose text was never set is described as empty.
        text_ = text;
        own().setText(text);
    }
    void setFocusControl(EditBackend& edit) override {
        // The cast holds because the wrapper of an edit holds a platform element of the same
        // interface. The grid below relies on the same pairing.
        own().setFocusControl(static_cast<EditBackend&>(RecordingControlFactory::platformOf(edit)));
    }
    void setHeadingOf(GridBackend& grid) override {
        own().setHeadingOf(static_cast<GridBackend&>(RecordingControlFactory::platformOf(grid)));
    }
    void setRoom(int pixels) override { own().setRoom(pixels); }

private:
    std::string text_;
};

class RecordedEdit : public Recorded<EditBackend> {
public:
    using Recorded::Recorded;

    void describe(std::string& into) const override {
        Recorded::describe(into);
        // Read from the platform each time, since what the student types there does not pass
        // through setText.
        into.append(text()).push_back(kSeparator);
    }
    std::string text() const override { return own().text(); }
    void setText(const std::string& text) override { own().setText(text); }
    void setReadOnly(bool readOnly) override {
        readOnly_ = readOnly;
        own().setReadOnly(readOnly);
    }
    void preferDigits() override { own().preferDigits(); }

    // One rule for both directions: typedTexts logs just the edits that type would accept, so that
    // every logged text can be typed again in the same window state.
    bool typable() const { return onScreen() && !readOnly_; }

private:
    bool readOnly_ = false;
};

class RecordedButton : public Recorded<ButtonBackend> {
public:
    using Recorded::Recorded;

    void onClick(std::function<void()> handler) override {
        handler_ = std::move(handler);
        // The platform gets press and not the handler itself, so that a real click is reported to
        // the watcher too.
        own().onClick([this] { press(); });
    }

    void press() const { pressed(handler_); }

private:
    // Does nothing until onClick is called, so that a press before then is harmless; calling an
    // empty std::function would throw.
    std::function<void()> handler_ = [] {};
};

class RecordedGrid : public Recorded<GridBackend> {
public:
    using Recorded::Recorded;

    void describe(std::string& into) const override {
        Recorded::describe(into);
        // Cells go row by row with a line break after each row, so that two rows of three empty
        // cells differ from three rows of two. The counts are those set through this wrapper:
        // until both are set, no cell is described, whatever size the platform's grid starts with.
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                into.append(cell(column, row)).push_back(kSeparator);
            }
            into.push_back('\n');
        }
    }
    void setRowCount(int rows) override {
        rows_ = rows;
        own().setRowCount(rows);
    }
    void setColumnCount(int columns) override {
        columns_ = columns;
        own().setColumnCount(columns);
    }
    void setRowHeight(int pixels) override { own().setRowHeight(pixels); }
    void setColumnWidth(int pixels) override { own().setColumnWidth(pixels); }
    std::string cell(int column, int row) const override { return own().cell(column, row); }
    void setCell(int column, int row, const std::string& text) override {
        own().setCell(column, row, text);
    }
    void clearSelection() override { own().clearSelection(); }

private:
    int rows_ = 0;
    int columns_ = 0;
};

// Gives null for a null backend, as a form's parent is, and for one that is not an Element; the
// walk in onScreen ends there.
const Element* elementOf(const ControlBackend* backend) {
    return dynamic_cast<const Element*>(backend);
}

} // namespace

Element::Element(RecordingControlFactory& factory, const ControlLook& look, Kind kind,
                 const ControlBackend* parent)
    : name(look.name), kind(kind), factory_(factory), parent_(elementOf(parent)) {
    // The derived part is not built yet at this point, so the list must not be walked while an
    // element is being constructed.
    factory_.elements_.push_back(this);
}

Element::~Element() {
    auto& elements = factory_.elements_;
    // Erasing this way keeps the others in creation order, on which the digest depends.
    elements.erase(std::remove(elements.begin(), elements.end(), this), elements.end());
}

// An element counts as on screen when neither it nor a box around it is hidden. The walk stops at
// the form without looking at its flag, so that the answer is the same in a replay, where the
// window is not shown.
bool Element::onScreen() const {
    for (const Element* element = this; element && element->kind != Kind::Form;
         element = element->parent_) {
        if (!element->shown_) {
            return false;
        }
    }
    return true;
}

void Element::pressed(const std::function<void()>& handler) const {
    // Taken once, so that the start and the end of a press go to the same watcher even if the
    // handler changes it.
    PressWatcher* watcher = factory_.watcher_;
    if (watcher) {
        // Comes before the handler so that the watcher can read the boxes' texts before the
        // handler changes them.
        watcher->pressStarting(name);
    }
    handler();
    if (watcher) {
        watcher->pressEnded(name);
    }
}

RecordingControlFactory::RecordingControlFactory(ControlFactory& platform) : platform_(platform) {}

RecordingControlFactory::~RecordingControlFactory() = default;

std::vector<TypedText> RecordingControlFactory::typedTexts() const {
    std::vector<TypedText> texts;
    for (const Element* element : elements_) {
        if (element->kind == Element::Kind::Edit) {
            // The kind stands for the class here: the factory methods below pair each Kind with
            // one wrapper, and the casts in type and press rest on that too.
            const auto* edit = static_cast<const RecordedEdit*>(element);
            if (edit->typable()) {
                texts.push_back({edit->name, edit->text()});
            }
        }
    }
    return texts;
}

std::string RecordingControlFactory::windowDigest() const {
    std::string shown;
    // Hidden elements are included, with their flag at 0. Two windows give the same digest only if
    // their elements were made in the same order.
    for (const Element* element : elements_) {
        element->describe(shown);
    }
    return records::Digest(shown);
}

// Changes nothing and returns false when there is no such edit, or when it is hidden or read-only
// and a student could not have typed into it.
bool RecordingControlFactory::type(const std::string& edit, const std::string& text) {
    auto* box = static_cast<RecordedEdit*>(find(edit, Element::Kind::Edit));
    if (!box || !box->typable()) {
        return false;
    }
    box->setText(text);
    return true;
}

// Runs the handler before returning, with the same watcher calls as a click. A button that is
// missing or hidden gives false and no call to the watcher.
bool RecordingControlFactory::press(const std::string& button) {
    const auto* pressed = static_cast<const RecordedButton*>(find(button, Element::Kind::Button));
    if (!pressed || !pressed->onScreen()) {
        return false;
    }
    pressed->press();
    return true;
}

ControlBackend& RecordingControlFactory::platformOf(const ControlBackend& element) {
    // The reference cast throws std::bad_cast for a control that is not one of these wrappers.
    return dynamic_cast<const Element&>(element).platform();
}

// If two elements of a kind share a name, the one made first is found.
Element* RecordingControlFactory::find(const std::string& name, Element::Kind kind) const {
    const auto found = std::find_if(elements_.begin(), elements_.end(), [&](const Element* e) {
        return e->name == name && e->kind == kind;
    });
    return found == elements_.end() ? nullptr : *found;
}

std::unique_ptr<FormBackend> RecordingControlFactory::form(const ControlLook& look,
                                                           const std::string& caption) {
    return std::make_unique<RecordedForm>(*this, look, Element::Kind::Form, nullptr,
                                          platform_.form(look, caption));
}

std::unique_ptr<LabelBackend> RecordingControlFactory::label(ControlBackend& parent,
                                                             const ControlLook& look) {
    // The parent is passed in two forms: the wrapper, for the walk in onScreen, and its platform
    // element, which the platform's factory builds on.
    return std::make_unique<RecordedLabel>(*this, look, Element::Kind::Label, &parent,
                                           platform_.label(platformOf(parent), look));
}

std::unique_ptr<EditBackend> RecordingControlFactory::edit(ControlBackend& parent,
                                                           const ControlLook& look) {
    return std::make_unique<RecordedEdit>(*this, look, Element::Kind::Edit, &parent,
                                          platform_.edit(platformOf(parent), look));
}

std::unique_ptr<ButtonBackend> RecordingControlFactory::button(ControlBackend& parent,
                                                               const ControlLook& look,
                                                               const std::string& caption) {
    // The caption goes to the platform alone and is no part of the digest.
    return std::make_unique<RecordedButton>(*this, look, Element::Kind::Button, &parent,
                                            platform_.button(platformOf(parent), look, caption));
}

std::unique_ptr<ControlBackend> RecordingControlFactory::groupBox(ControlBackend& parent,
                                                                  const ControlLook& look,
                                                                  const std::string& caption) {
    // A group box has no calls beyond the common ones, so the template serves without a class of
    // its own.
    return std::make_unique<Recorded<ControlBackend>>(
        *this, look, Element::Kind::Box, &parent,
        platform_.groupBox(platformOf(parent), look, caption));
}

std::unique_ptr<GridBackend> RecordingControlFactory::grid(ControlBackend& parent,
                                                           const ControlLook& look,
                                                           GridBorder border, int fixedColumns) {
    return std::make_unique<RecordedGrid>(
        *this, look, Element::Kind::Grid, &parent,
        platform_.grid(platformOf(parent), look, border, fixedColumns));
}

} // namespace ui::recording
