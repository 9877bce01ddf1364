#include "drawing_log.h"

#include <utility>

namespace window {

void DrawingLog::Keep(Drawing drawing)
{
    if (drawing.opaque)
        std::erase_if(drawings_, [&](const Drawing& kept) {
            return drawing.covers.contains(kept.reaches) ||
                   (kept.opaque && kept.at == drawing.at && kept.pixelSize == drawing.pixelSize &&
                    kept.colour == drawing.colour && kept.text == drawing.text && kept.to == drawing.to);
        });
    drawings_.push_back(std::move(drawing));
}

} // namespace window
