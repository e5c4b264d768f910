#pragma once

#include <functional>

#include "U_ClasseNegocio.h"

// The business class that re-saves the rows of each integration-log layout (the record code of
// a log group: 101 units of measure, 201 establishments, ...). The shell links none of them:
// the area that builds a class registers it for its layouts, and the log editor asks here. A
// layout without a class re-saves nothing.
//
//   RegistroClassesLog::RegistrarClasse<TProduto>(401);
//   RegistroClassesLog::Registrar(402, [](TConexaoServidor* c) {
//       return TNegocioPtr<TClasseNegocio>(TClasseNegocio::Novo<TGTIN>(c, nullptr));
//   });
namespace RegistroClassesLog {

// Makes a new object of the layout's class (child classes without a parent object).
using TFabricaClasseLog = std::function<TNegocioPtr<TClasseNegocio>(TConexaoServidor*)>;

// Registers (or replaces) the class of a layout; an empty factory removes it.
void Registrar(int Layout, TFabricaClasseLog Fabrica);
// A class whose constructor takes the connection (and the parent QObject).
template <class T>
void RegistrarClasse(int Layout) {
    Registrar(Layout, [](TConexaoServidor* c) -> TNegocioPtr<TClasseNegocio> {
        return TClasseNegocio::Novo<T>(c);
    });
}
void Remover(int Layout);
bool Registrada(int Layout);
// A new object of the layout's class, or nullptr when the layout has none.
TNegocioPtr<TClasseNegocio> Criar(int Layout, TConexaoServidor* ConexaoServidor);

}  // namespace RegistroClassesLog
