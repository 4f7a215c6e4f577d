/*
 * Holds the bar's elements in the order they were added and tells the change listener about
 * changes unless redraw is off. Elements are found by id with a linear search that passes over
 * separators, and setters do nothing for an unknown id. The listener runs inside the changing
 * call, when the model already has its new state.
 */
#include "desktop/StatusBar.h"

#include <algorithm>

namespace platform {

// Ids are not checked for duplicates; a lookup reaches the one added first.
void StatusBar::addText(UINT id, std::u16string label)
{
    StatusElement element;
    element.id = id;
    element.label = std::move(label);
    m_elements.push_back(std::move(element));
    invalidate();
}

void StatusBar::addSeparator()
{
    StatusElement element;
    element.kind = StatusElement::Kind::Separator;
    m_elements.push_back(std::move(element));
    invalidate();
}

void StatusBar::addProgress(UINT id, int minimum, int maximum, bool infinite, int width, int height)
{
    StatusElement element;
    element.kind = StatusElement::Kind::Progress;
    element.id = id;
    element.minimum = minimum;
    element.maximum = maximum;
    // The default of 0 could lie outside the range, for example in one of 10 to 20.
    element.position = minimum;
    element.infinite = infinite;
    element.width = width;
    element.height = height;
    m_elements.push_back(std::move(element));
    invalidate();
}

void StatusBar::remove(UINT id)
{
    const auto found = std::find_if(m_elements.begin(), m_elements.end(), [id](const StatusElement& element) {
        // Separators keep id 0, so without the kind test remove(0) could take one of them.
        return element.kind != StatusElement::Kind::Separator && element.id == id;
    });
    if (found == m_elements.end())
        return;
    m_elements.erase(found);
    invalidate();
}

void StatusBar::removeAll()
{
    m_elements.clear();
    invalidate();
}

const StatusElement* StatusBar::find(UINT id) const
{
    for (const StatusElement& element : m_elements) {
        if (element.kind != StatusElement::Kind::Separator && element.id == id)
            return &element;
    }
    return nullptr;
}

StatusElement* StatusBar::findElement(UINT id)
{
    // Casting const away is allowed because the elements belong to this non-const object.
    return const_cast<StatusElement*>(find(id));
}

void StatusBar::setText(UINT id, std::u16string text)
{
    if (StatusElement* element = findElement(id)) {
        element->text = std::move(text);
        invalidate();
    }
}

std::u16string StatusBar::text(UINT id) const
{
    const StatusElement* element = find(id);
    return element ? element->text : std::u16string();
}

void StatusBar::setWidestText(UINT id, std::u16string text)
{
    if (StatusElement* element = findElement(id)) {
        element->widestText = std::move(text);
        invalidate();
    }
}

void StatusBar::setPosition(UINT id, int position)
{
    if (StatusElement* element = findElement(id)) {
        element->position = position;
        invalidate();
    }
}

void StatusBar::setElementVisible(UINT id, bool visible)
{
    if (StatusElement* element = findElement(id)) {
        element->visible = visible;
        invalidate();
    }
}

void StatusBar::setRedraw(bool redraw)
{
    // Set before invalidate reads it: switching off calls nobody, switching on calls the listener
    // once for everything changed meanwhile.
    m_redraw = redraw;
    invalidate();
}

void StatusBar::invalidate() const
{
    // Calling an empty std::function would throw, so a bar without a listener is tested for.
    if (m_redraw && m_changed)
        m_changed();
}

} // namespace platform
