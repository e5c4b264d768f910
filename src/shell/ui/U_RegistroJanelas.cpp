/*
 * Keeps one table per process that maps a window class name to the factory building it;
 * registration fills the table and Criar looks the name up whenever a window is asked for.
 */
#include "U_RegistroJanelas.h"

#include <QHash>

namespace RegistroJanelas {

namespace {
// Created on first use, so it exists however early the first registration runs.
QHash<QString, TFabricaJanela>& Fabricas() {
    static QHash<QString, TFabricaJanela> fabricas;
    return fabricas;
}
}  // namespace

void Registrar(const QString& NomeClasse, TFabricaJanela Fabrica) {
    // An empty factory erases the name, so Criar can call what it finds untested.
    if (Fabrica)
        Fabricas().insert(NomeClasse, std::move(Fabrica));
    else
        Fabricas().remove(NomeClasse);
}

void Remover(const QString& NomeClasse) {
    Fabricas().remove(NomeClasse);
}

bool Registrada(const QString& NomeClasse) {
    return !NomeClasse.isEmpty() && Fabricas().contains(NomeClasse);
}

QStringList Classes() {
    QStringList nomes = Fabricas().keys();
    // QHash gives its keys in arbitrary order.
    nomes.sort();
    return nomes;
}

QWidget* Criar(const QString& NomeClasse, QWidget* Owner, const QString& Argumento) {
    const auto it = Fabricas().constFind(NomeClasse);
    if (it == Fabricas().constEnd())
        return nullptr;
    // A copy: the factory may register other windows while it runs.
    const TFabricaJanela fabrica = it.value();
    return fabrica(Owner, Argumento);
}

}  // namespace RegistroJanelas
