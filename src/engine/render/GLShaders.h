#pragma once

namespace engine {

// Private to the GL backend: the GLSL of its programs, written in the subset that OpenGL 3.3 core
// and OpenGL ES 3.0 share. GLProgram puts the #version line in front.
struct GLShaders {
    // Attribute locations of the mesh program: the mesh's own, then the per-instance ones.
    static constexpr unsigned POSITION = 0, NORMAL = 1, COLOR = 2;
    static constexpr unsigned INSTANCE_MODEL = 3;          // four vec4 columns: 3..6
    static constexpr unsigned INSTANCE_NORMAL_MATRIX = 7;  // three vec3 columns: 7..9
    static constexpr unsigned INSTANCE_COLOR = 10, INSTANCE_EMISSION = 11;
    // Floats per mesh instance: model 16, normal matrix 9, colour 4, emission 4.
    static constexpr unsigned INSTANCE_FLOATS = 33;

    static const char* const MESH_VERTEX;
    static const char* const MESH_FRAGMENT;
    // The same light, worked out per vertex (same attributes and uniforms): for rasterisers that
    // pay for every pixel.
    static const char* const VERTEX_LIT_MESH_VERTEX;
    static const char* const VERTEX_LIT_MESH_FRAGMENT;
    // A picture over the whole viewport, from the texture on unit 0.
    static const char* const UPSCALE_VERTEX;
    static const char* const UPSCALE_FRAGMENT;
    static const char* const SKY_VERTEX;
    static const char* const SKY_FRAGMENT;
    // Per quad instance: centre and radius, then colour.
    static constexpr unsigned QUAD_FLOATS = 8;

    static const char* const QUAD_VERTEX;
    static const char* const QUAD_FRAGMENT;

    // Glyphs: position, atlas coordinates and a colour of four bytes per corner.
    static const char* const TEXT_VERTEX;
    static const char* const TEXT_FRAGMENT;

    // The UI's quads (UiFrame::Vertex): position, atlas coordinates, local position, two colours
    // of four bytes, shape and style.
    static const char* const UI_VERTEX;
    static const char* const UI_FRAGMENT;
};

}  // namespace engine
