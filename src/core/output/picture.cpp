/*
 * Holds the one shared picture and small helpers for its frame box: clearing to a start style,
 * storing a computed automatic box back, and checking an entered box.
 */
#include "output/picture.h"

namespace zam {

TPic& Picture()
{
    static TPic pic;
    return pic;
}

void TPic::Clear(const TGraphicsBlock& startStyle)
{
    *this = TPic();
    style = startStyle;
}

void StoreFrameBox(TPic& pic, const TFrameBox& used)
{
    if (pic.frame.Automatic())
        pic.frame = used;
}

bool FrameBoxValid(int left, int bottom, int right, int top)
{
    return left > 0 && bottom > 0 && right <= 100 && top <= 100 && right >= left + 4 && top >= bottom + 4;
}

}
