// The controls as the recording sees them, between the toolkit and any platform: what lets a
// record say what the window showed and a replay work the window by name.
#pragma once

#include "inputlab/toolkit/recording/ActionLog.h"
#include "inputlab/toolkit/ui/ControlFactory.h"

#include <string>
#include <vector>

namespace ui::recording {

// Hears of every press of a button, before its handler runs and once it has returned.
class PressWatcher {
public:
    virtual void pressStarting(const std::string& button) = 0;
    virtual void pressEnded(const std::string& button) = 0;

protected:
    ~PressWatcher() = default;
};

// Stands between the toolkit and a platform's factory. Every element it makes is the platform's,
// seen through one that keeps what the toolkit told it (texts, visibility, grid sizes), so that
// the window can be fingerprinted, typed into and pressed by name in the same way on every
// platform: the same attempt gives the same fingerprints on screen and in a replay.
class RecordingControlFactory : public ControlFactory {
public:
    explicit RecordingControlFactory(ControlFactory& platform);
    ~RecordingControlFactory() override;
    RecordingControlFactory(const RecordingControlFactory&) = delete;
    RecordingControlFactory& operator=(const RecordingControlFactory&) = delete;

    void setPressWatcher(PressWatcher* watcher) { watcher_ = watcher; }

    // The boxes on screen that the student can type into, with what they hold, in the order
    // they were made.
    std::vector<TypedText> typedTexts() const;
    // Every element's visibility and text and every grid cell, as eight hexadecimal digits.
    std::string windowDigest() const;

    // As the student would do it: false, doing nothing, when no box of that name is on screen to
    // type into, or no button of that name to press.
    bool type(const std::string& edit, const std::string& text);
    bool press(const std::string& button);

    // The platform's element behind one made here.
    static ControlBackend& platformOf(const ControlBackend& element);

    std::unique_ptr<FormBackend> form(const ControlLook& look, const std::string& caption) override;
    std::unique_ptr<LabelBackend> label(ControlBackend& parent, const ControlLook& look) override;
    std::unique_ptr<EditBackend> edit(ControlBackend& parent, const ControlLook& look) override;
    std::unique_ptr<ButtonBackend> button(ControlBackend& parent, const ControlLook& look,
                                          const std::string& caption) override;
    std::unique_ptr<ControlBackend> groupBox(ControlBackend& parent, const ControlLook& look,
                                             const std::string& caption) override;
    std::unique_ptr<GridBackend> grid(ControlBackend& parent, const ControlLook& look,
                                      GridBorder border, int fixedColumns) override;

    // What is kept of one element; the elements made here are these.
    class Element {
    public:
        enum class Kind { Form, Label, Edit, Button, Box, Grid };

        Element(RecordingControlFactory& factory, const ControlLook& look, Kind kind,
                const ControlBackend* parent);
        virtual ~Element();
        Element(const Element&) = delete;
        Element& operator=(const Element&) = delete;

        virtual ControlBackend& platform() const = 0;
        // Appends what the element shows.
        virtual void describe(std::string& into) const = 0;
        // Shown, and so are the boxes it lies in (the window itself aside).
        bool onScreen() const;

        const std::string name;
        const Kind kind;

    protected:
        // Runs a button's handler as a press the watcher hears of.
        void pressed(const std::function<void()>& handler) const;

        RecordingControlFactory& factory_;
        const Element* parent_;
        bool shown_ = true;
    };

private:
    Element* find(const std::string& name, Element::Kind kind) const;

    ControlFactory& platform_;
    PressWatcher* watcher_ = nullptr;
    // In the order made; owned by the toolkit's controls, and gone from here when they go.
    std::vector<Element*> elements_;
};

} // namespace ui::recording
