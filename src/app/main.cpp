#include "app/app.h"

int main(int argc, char** argv) { return vk::app::runApp(argc, argv); }
