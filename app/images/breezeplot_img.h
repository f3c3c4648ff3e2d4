#pragma once
// The program's image list: one image, "logo", the main window's icon.

#include <string>

#include "framework/core/iml.h"

namespace bp {

class BreezeplotImg {
public:
    enum { I_logo, COUNT };
    /// The list, created and filled on the first call.
    static bp::Iml& Iml();
    static Image logo() { return Get(I_logo); }
    /// Image i; an empty image for an index outside the list.
    static Image Get(int i) { return Iml().Get(i); }
    static Image Get(const char* id) { return Get(Find(id)); }
    /// Index of the name; -1 when the list has no such image.
    static int Find(const std::string& id) { return Iml().Find(id); }
    static int Find(const char* id) { return Iml().Find(id); }
    /// Replaces image i; an index outside the list is ignored.
    static void Set(int i, const Image& m) { Iml().Set(i, m); }
    static void Set(const char* id, const Image& m) { Set(Find(id), m); }
};

}  // namespace bp
