/*
 * Hands the command line to Application::Main and returns its exit code.
 */
#include "app/Application.h"

int main(int argc, char** argv) { return fidgo_app::Application::Main(argc, argv); }
