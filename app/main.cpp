#include "app/tactora_app.h"

int main(int argc, char** argv) {
  CTactoraApp theApp(argc, argv);
  theApp.InitInstance();
  return 0;
}
