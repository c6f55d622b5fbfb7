// A picture the renderer can draw. The core knows only its size and name; the media layer
// owns the pixels and the backend handle.
#pragma once
#include <memory>
#include <string>

namespace eng {

class Texture {
public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual const std::string& name() const = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
