// The demonstration program. Options: see platform/backend/app/app_main.h
// (on screen, --png FILE, --script FILE [--size WxH]).
#include "demo/Unit1.h"
#include "platform/backend/app/app_main.h"

int main(int argc, char** argv) {
  vx::TProgram program;
  program.Name = "Project1";
  program.CreateForms = [] { vx::Application->CreateForm<demo::TForm1>(); };
  return vx::RunProgram(argc, argv, program);
}
