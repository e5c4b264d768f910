#pragma once

// What the GIA suites share: the program on the test database, logged in as the GIA fixture's
// taxpayer (tests/sintegra_gia/gia_fixture.sql), and a GIA file written through the driver into
// a scratch folder and read back.

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "TesteSintegra.h"
#include "U_DM_Dados.h"
#include "U_ExportaGIA.h"

namespace TesteGIADados {

inline const QString kContribuinte = QStringLiteral("11222333000181");
inline const QString kFilial = QStringLiteral("11222333000262");

inline void CarregarFixture() {
    QFile f(CaminhosTeste::PastaFonte() + QStringLiteral("/tests/sintegra_gia/gia_fixture.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TesteBanco::Executar(QString::fromUtf8(f.readAll()));
}

}  // namespace TesteGIADados

class TesteGIA : public ::testing::Test {
  protected:
    void SetUp() override {
        TesteGIADados::CarregarFixture();
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule());
        programa_->Logar(TesteGIADados::kContribuinte, TesteGIADados::kContribuinte,
                         QStringLiteral("TESTE"));
        c_ = DM_Dados->ConexaoServidor();
    }
    void TearDown() override { programa_.reset(); }

    // Writes the GIA of March 2024 of the head office; the lines without CR LF (none when no
    // file was kept).
    QStringList Exportar(const QString& Ref = QStringLiteral("202403"),
                         const QString& Regime = QStringLiteral("01"),
                         const QDate& Inicio = QDate(2024, 3, 1)) {
        exp_ = std::make_unique<TExportaGIA>(c_);
        exp_->SetCaminhoArquivo(pasta_.Caminho());
        exp_->SetNomeArquivo(QStringLiteral("gia.prf"));
        exp_->CodContribuinte = TesteGIADados::kContribuinte;
        exp_->CodEstabelecimento = TesteGIADados::kContribuinte;
        exp_->DataInicial = Inicio;
        exp_->DataFinal = Inicio.addMonths(1).addDays(-1);
        exp_->Ref = Ref;
        exp_->RegTrib = Regime;
        exp_->ExportarArquivo();
        QFile f(exp_->CaminhoCompleto());
        bytes_.clear();
        if (!f.open(QIODevice::ReadOnly))
            return {};
        bytes_ = f.readAll();
        return TesteSintegraDados::Linhas(bytes_);
    }
    static QStringList DoTipo(const QStringList& Linhas, const QString& Tipo) {
        QStringList l;
        for (const QString& s : Linhas)
            if (s.startsWith(Tipo))
                l << s;
        return l;
    }

    std::unique_ptr<TProgramaBanco> programa_;
    TConexaoServidor* c_ = nullptr;
    PastaTemporaria pasta_;
    QByteArray bytes_;
    std::unique_ptr<TExportaGIA> exp_;
};
