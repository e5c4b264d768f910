#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// One statement written two ways: with its values as literals (what a path without bind
// parameters runs, and what logs and messages show), and with markers ($1, $2, ...) and the
// values apart, each the text its literal carries (or none for null). Statements that differ
// only in their values share the second text, which the server then analyses once.
struct TInstrucaoParametrizada {
    QString Literal;
    QString Texto;
    std::vector<std::optional<QByteArray>> Valores;

    bool Vazia() const { return Texto.isEmpty(); }
    void Limpar() {
        Literal.clear();
        Texto.clear();
        Valores.clear();
    }
};
