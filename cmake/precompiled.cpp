// The target that builds the shared precompiled header (cmake/precompiled.h); it holds no code.
