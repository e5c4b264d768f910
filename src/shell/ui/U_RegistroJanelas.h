#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Makes one new window of a class. `Owner` is the main window; `Argumento` is
// the menu item's own text for its window (the document kind of the fiscal
// document items), empty for the others.
using TFabricaJanela = std::function<QWidget*(QWidget* Owner, const QString& Argumento)>;

// The windows the main menu can open, by window class name ("TF_CadCFOP").
// The shell links no module: each area's ui library registers its windows
// here (the program calls each area's registration function before the main
// window is created), and a menu leaf whose class is not registered stays
// disabled.
//
//   RegistroJanelas::Registrar(QStringLiteral("TF_CadCFOP"), [](QWidget* o, const QString&) {
//       return TF_CadastroPadrao::Criar<TF_CadCFOP>(o);
//   });
//   RegistroJanelas::RegistrarClasse<TF_Simples>(QStringLiteral("TF_Simples"));
namespace RegistroJanelas {

// Registers (or replaces) the factory of a class.
void Registrar(const QString& NomeClasse, TFabricaJanela Fabrica);
// A class whose constructor takes the owner only.
template <class T>
void RegistrarClasse(const QString& NomeClasse) {
    Registrar(NomeClasse, [](QWidget* Owner, const QString&) -> QWidget* { return new T(Owner); });
}
// A class created in two steps: its standard window's `Criar<T>` constructs it and then runs
// its set-up.
template <class T>
void RegistrarCriada(const QString& NomeClasse) {
    Registrar(NomeClasse, [](QWidget* Owner, const QString&) -> QWidget* {
        return T::template Criar<T>(Owner);
    });
}
// Forgets a class (tests).
void Remover(const QString& NomeClasse);
bool Registrada(const QString& NomeClasse);
// The registered class names, sorted.
QStringList Classes();
// A new window of the class, or nullptr when the class is not registered.
// The factory's exceptions reach the caller.
QWidget* Criar(const QString& NomeClasse, QWidget* Owner, const QString& Argumento = QString());

}  // namespace RegistroJanelas
