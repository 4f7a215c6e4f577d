#pragma once
// The module-state switch of a loaded library's exports: for its lifetime the library's string
// table and pictures are the current ones on this thread, and the caller's come back on every
// way out of the scope, a throw included. Scopes nest.

#include "desktop/Strings.h"
#include "system/types.h"

#include <QImage>

#include <functional>

namespace platform {

// A deliverable's pictures by id; a null image for an id it lacks.
using PictureSource = std::function<QImage(UINT id)>;

class ResourceScope {
public:
    // No pictures: while the scope lasts, no picture of the caller is found either.
    explicit ResourceScope(const Strings& strings, const PictureSource* pictures = nullptr);
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    StringsScope m_strings;
    const PictureSource* m_previousPictures;
};

// The picture of id among the current pictures; null when there are none or no such picture.
QImage loadPicture(UINT id);

} // namespace platform
