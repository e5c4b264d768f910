#pragma once

// What the SINTEGRA suites share: the program on the test database, logged in as the fixture's
// taxpayer, with the fixture loaded (tests/sintegra_gia/sintegra_fixture.sql), and a file of a
// period written through the driver into a scratch folder and read back.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_DM_Dados.h"
#include "U_ExportaSintegra.h"
#include "U_VorstalException.h"

namespace TesteSintegraDados {

inline const QString kContribuinte = QStringLiteral("47111222000190");
inline const QString kSemContabilista = QStringLiteral("47111222000270");
inline const QString kSemMunicipio = QStringLiteral("47111222000351");

inline void CarregarFixture() {
    QFile f(CaminhosTeste::PastaFonte() +
            QStringLiteral("/tests/sintegra_gia/sintegra_fixture.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TesteBanco::Executar(QString::fromUtf8(f.readAll()));
}

// A list as one text, to compare and show.
inline std::string Texto(const QStringList& Lista) {
    return Lista.join(QLatin1Char('\n')).toStdString();
}

// The characters Inicio to Fim (1-based, inclusive) of a line.
inline QString Campo(const QString& Linha, int Inicio, int Fim) {
    return Linha.mid(Inicio - 1, Fim - Inicio + 1);
}

// The lines of a file: each must end in CR LF, which is taken off.
inline QStringList Linhas(const QByteArray& Bytes) {
    QStringList l;
    const QList<QByteArray> partes = Bytes.split('\n');
    for (qsizetype i = 0; i + 1 < partes.size(); ++i) {
        const QByteArray& p = partes[i];
        EXPECT_TRUE(p.endsWith('\r')) << "linha " << i + 1 << " sem CR";
        l << QString::fromLatin1(p.chopped(p.endsWith('\r') ? 1 : 0));
    }
    EXPECT_TRUE(partes.isEmpty() || partes.last().isEmpty()) << "arquivo sem LF final";
    return l;
}

}  // namespace TesteSintegraDados

class TesteSintegra : public ::testing::Test {
  protected:
    void SetUp() override { Entrar(); }
    void Entrar(const QString& esquema = QString()) {
        TesteSintegraDados::CarregarFixture();
        programa_.reset();
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule(esquema));
        programa_->Logar(TesteSintegraDados::kContribuinte, TesteSintegraDados::kContribuinte,
                         QStringLiteral("TESTE"));
        c_ = DM_Dados->ConexaoServidor();
    }
    void TearDown() override { programa_.reset(); }

    // Writes the file of the period of a taxpayer's own establishment; the lines without CR LF.
    QStringList Exportar(const QDate& Inicio, const QDate& Fim,
                         const QString& Contribuinte = TesteSintegraDados::kContribuinte,
                         TTipoFinalidade Finalidade = tfNormal, bool Ecf = true,
                         bool Inventario = true) {
        TExportaSintegra exp(c_);
        exp.SetCaminhoArquivo(pasta_.Caminho());
        exp.SetNomeArquivo(QStringLiteral("sintegra.txt"));
        exp.CodContribuinte = Contribuinte;
        exp.CodEstabelecimento = Contribuinte;
        exp.DataInicial = Inicio;
        exp.DataFinal = Fim;
        exp.TipoFinalidade = Finalidade;
        exp.FlgGerarMovtoECF = Ecf;
        exp.FlgGerarInventario = Inventario;
        exp.ExportarArquivo();
        QFile f(exp.CaminhoCompleto());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        bytes_ = f.readAll();
        return TesteSintegraDados::Linhas(bytes_);
    }
    // The lines of one record type ("60A", "54"...).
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
};
