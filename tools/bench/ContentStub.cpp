// Stands in for the content service while the bench is built without it. It gives way as soon
// as the real one is in the source tree.
#if !__has_include("engine/content/Content.cpp")

#include "engine/content/Content.h"

namespace md {

struct Content::Library {};

Content::Content(App& app) : app(app) {}
Content::~Content() = default;
const Object* Content::Template(std::string_view) const { return nullptr; }
bool Content::BuildScene(std::string_view) { return false; }

}  // namespace md

#endif
