#pragma once

/** a * b + c as the engine's code is compiled, out of line so that no caller's constants fold it away. The engine
    sounds the same on every processor only while each product is rounded before it is added: a build that fuses the
    two into one instruction (an FMA, which compilers for ARM emit unless told not to) fails the test that calls this. */
float multiplyThenAdd (float a, float b, float c) noexcept;
