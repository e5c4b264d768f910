#pragma once

// The fixture the EFD record-builder suites share: the program opened on the test database and
// logged in, and a reader that turns a record query into comparable text.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_VorstalException.h"

class TesteBlocoEfd : public ::testing::Test {
  protected:
    // Runs a suite's fixture; a refusal fails with the server's own message.
    static void Preparar(const QString& sql) {
        try {
            TesteBanco::Executar(sql);
        } catch (const EVorstalException& e) {
            FAIL() << e.Message2.toStdString();
        }
    }

    // Opens the data module (with `esquema` first on the search path when given) and logs the
    // tenant and taxpayer in.
    void Entrar(const QString& licenca, const QString& contribuinte,
                const QString& esquema = QString()) {
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule(esquema));
        programa_->Logar(licenca, contribuinte, QStringLiteral("TESTE"));
        c_ = DM_Dados->ConexaoServidor();
    }

    // Each row of the query, in its order, with the columns given joined by "|". A column the
    // query lacks reads `ausente` when given; without it, reading one fails.
    QStringList LinhasDaConsulta(const QString& sql, const QStringList& colunas,
                                 const std::optional<QString>& ausente = std::nullopt) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList linhas;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList v;
            for (const QString& col : colunas) {
                if (ausente.has_value()) {
                    const TField* f = ds.FindField(col);
                    v << (f != nullptr ? f->AsString() : *ausente);
                } else {
                    v << ds.FieldByName(col)->AsString();
                }
            }
            linhas << v.join(QLatin1Char('|'));
        }
        return linhas;
    }

    // Rows as one text, one per line, for readable failures.
    static std::string Texto(const QStringList& linhas) {
        return linhas.join(QLatin1Char('\n')).toStdString();
    }

    std::unique_ptr<TProgramaBanco> programa_;
    TConexaoServidor* c_ = nullptr;
};
