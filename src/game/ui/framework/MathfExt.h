#pragma once

namespace fidgo {

// Snapping to steps. The By forms take the step and give an integer; the FloatBy forms take the
// number of parts per unit. Nearest sends ties to the even neighbour.
class MathfExt {
public:
    static int RoundBy(float value, int round);
    static float RoundFloatBy(float value, int round);
    static int CeilBy(float value, int round);
    static float CeilFloatBy(float value, int round);
    static int FloorBy(float value, int round);
};

}  // namespace fidgo
