#pragma once
// The frame's status bar as a plain model: text elements by id, each with a label and a hint of
// its widest text, separators between them, and an endless progress element. Its context menu
// lists the labels and shows or hides their elements. StatusBarWidget shows it.

#include "system/types.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct StatusElement {
    enum class Kind { Text, Separator, Progress };
    Kind kind = Kind::Text;
    UINT id = 0;
    std::u16string label;
    std::u16string text;
    std::u16string widestText;
    bool visible = true;
    // Progress elements.
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    bool infinite = false;
    int width = 0; // pixels; 0: the widget's default
    int height = 0;
};

class StatusBar {
public:
    void addText(UINT id, std::u16string label);
    void addSeparator();
    void addProgress(UINT id, int minimum, int maximum, bool infinite, int width = 0, int height = 0);
    // Removes the element of an id; nothing for an id the bar does not hold.
    void remove(UINT id);
    void removeAll();

    const std::vector<StatusElement>& elements() const { return m_elements; }
    // Null for an id the bar does not hold (separators have none).
    const StatusElement* find(UINT id) const;

    void setText(UINT id, std::u16string text);
    std::u16string text(UINT id) const;
    // The element keeps room for this text.
    void setWidestText(UINT id, std::u16string text);
    void setPosition(UINT id, int position);
    // The context menu's choice: shows or hides an element.
    void setElementVisible(UINT id, bool visible);

    // The width, in pixels, left over by the shown elements in a bar of this width: the widget's
    // measure, set by it.
    void setMeasure(std::function<int(const StatusBar&, int barWidth)> measure) { m_measure = std::move(measure); }
    int freeWidth(int barWidth) const { return m_measure ? m_measure(*this, barWidth) : barWidth; }

    // While redraw is off changes are kept and shown when it comes back on.
    void setRedraw(bool redraw);
    bool redraw() const { return m_redraw; }
    // Repaints (the widget listens) unless redraw is off.
    void invalidate() const;
    void setChangeListener(std::function<void()> listener) { m_changed = std::move(listener); }

private:
    StatusElement* findElement(UINT id);

    std::vector<StatusElement> m_elements;
    std::function<int(const StatusBar&, int)> m_measure;
    std::function<void()> m_changed;
    bool m_redraw = true;
};

} // namespace platform
