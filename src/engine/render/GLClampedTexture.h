#pragma once

namespace engine {

// Private to the GL backend: makes a 2D texture, leaves it bound, filtered linearly when
// magnified and by `minFilter` when minified, clamped at its edges on both axes.
unsigned MakeClampedTexture(int minFilter);

}  // namespace engine
