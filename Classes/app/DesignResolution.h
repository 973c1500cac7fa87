#pragma once

#include "engine/base/base.h"

/// The design sizes the whole game lays itself out against.
namespace DesignResolution {

/// Upper bound of the design area; also the size the artwork was drawn for.
inline const engine::Size TALL_SIZE{640, 1138};
/// Lower bound of the design area.
inline const engine::Size SHORT_SIZE{640, 960};
/// The size the artwork was drawn for.
inline const engine::Size RESOURCE_SIZE{640, 1138};

/// The design size for a frame of the given pixel size: 640 wide, its height kept between the bounds.
engine::Size forFrame(const engine::Size& frame);

/// The content scale factor: the artwork size over the tall bound.
float contentScale();

} // namespace DesignResolution
