#pragma once

// Qt's own Spanish translation ("qtbase_es" of Qt's translations folder) for the standard dialogs
// (colour picker, file and print dialogs, message box buttons that the program does not name
// itself). The program's own captions are Spanish already and are not translated. False when the
// translation is not installed: the standard dialogs then stay in English.
namespace plataforma {
bool fbCargarTraduccionQt();
}
