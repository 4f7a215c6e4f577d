/*
 * Switches the thread's current pictures by saving the previous pointer and restoring it on
 * destruction; the StringsScope member does the strings.
 */
#include "desktop/ResourceScope.h"

namespace platform {

namespace {

thread_local const PictureSource* t_pictures = nullptr;

} // namespace

ResourceScope::ResourceScope(const Strings& strings, const PictureSource* pictures)
    : m_strings(strings)
    , m_previousPictures(t_pictures)
{
    t_pictures = pictures;
}

ResourceScope::~ResourceScope() { t_pictures = m_previousPictures; }

QImage loadPicture(UINT id)
{
    // Both a missing source and an empty function give a null image.
    return t_pictures && *t_pictures ? (*t_pictures)(id) : QImage();
}

} // namespace platform
