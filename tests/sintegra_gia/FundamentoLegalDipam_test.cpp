// The legal-basis and DIPAM registers offscreen: a new legal basis typed in the code edit and
// stored, the code kept on change, the legal-basis lookup (typed text, wildcard, ledger) and a
// new DIPAM code stored and listed.

#include <gtest/gtest.h>

#include <QTest>

#include "TesteTabelas.h"
#include "U_CadDipam.h"
#include "U_CadFundamentoLegal.h"
#include "U_ComboVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_Dipam.h"
#include "U_FundamentoLegal.h"

namespace {

class FundamentoLegalDipam : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(
            QStringLiteral("DELETE FROM tab_fundamento_legal; DELETE FROM tab_dipam"));
        TesteJanelaTabela::SetUp();
    }
    QString Consulta(const QString& Sql) {
        return TesteTabelas::Coluna(Conexao(), Sql, QStringLiteral("V")).value(0);
    }
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString() : msg_->Mensagens().last().Texto;
    }
};

}  // namespace

TEST_F(FundamentoLegalDipam, NovoFundamentoLegalComCodigoDigitado) {
    auto* f = Abrir<TF_CadFundamentoLegal>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Módulo de Cadastro de Fundamento Legal"));
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    ASSERT_TRUE(f->E_Codigo->isEnabled());
    EXPECT_EQ(f->CB_Apuracao->Items(),
              (QStringList{QStringLiteral("ICMS"), QStringLiteral("ICMS ST"),
                           QStringLiteral("ICMS DIFAL")}));
    f->E_Codigo->setFocus();
    QTest::keyClicks(f->E_Codigo, QStringLiteral("002.99a"));
    QTest::keyClick(f->E_Codigo, Qt::Key_Backspace);
    const QString ocorrencia =
        QStringLiteral("Outros créditos").leftJustified(50, u'.') + QStringLiteral("FIMOCULTOX");
    f->CDS_Dados()->FieldByName(QStringLiteral("ocorrencia"))->SetAsString(ocorrencia);
    f->CDS_Dados()->FieldByName(QStringLiteral("flegal"))->SetAsString(QStringLiteral("Art. 1"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    EXPECT_EQ(Consulta(QStringLiteral(
                  "SELECT concat_ws('|', cod_flegal, propria_st, cod_fcontribuinte, cnpj_licenca)"
                  " AS v FROM tab_fundamento_legal")),
              QStringLiteral("002.99|0|11222333000181|11222333000181"));

    // On change the code is the key: kept.
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("cod_flegal"), QStringLiteral("002.99")));
    f->BB_Alterar()->click();
    ASSERT_EQ(f->TipoOperacao(), toAlteracao);
    EXPECT_FALSE(f->E_Codigo->isEnabled());

    // The lookup of one ledger: typed text anywhere, the user's own wildcard, the first 50
    // characters of the occurrence, and a ledger that is not one of the three.
    TesteBanco::Executar(QStringLiteral(
        "INSERT INTO tab_fundamento_legal (cod_fcontribuinte, cod_flegal, ocorrencia, flegal,"
        " propria_st) VALUES ('99888777000166', '100.01', 'Estorno', 'Art. 2', 0),"
        " ('99888777000166', '002.01', 'ST', 'Art. 3', 1)"));
    const auto chaves = [this](const char* valor, const char* ledger) {
        QStringList l = TesteTabelas::Coluna(
            Conexao(), TFundamentoLegal::SQLComboFLegal(QString::fromUtf8(valor),
                                                        QString::fromLatin1(ledger)));
        l.sort();
        return l.join(u',');
    };
    EXPECT_EQ(chaves("02", "0"), QStringLiteral("002.99"));
    EXPECT_EQ(chaves("00%", "0"), QStringLiteral("002.99"));
    EXPECT_EQ(chaves("0", "0"), QStringLiteral("002.99,100.01"));
    EXPECT_EQ(chaves("02", "1"), QStringLiteral("002.01"));
    EXPECT_EQ(chaves("outros", "0"), QString());  // case-sensitive
    EXPECT_EQ(chaves("02", "1 or 1=1"), QString());
    EXPECT_EQ(chaves("02", "3"), QString());
    EXPECT_EQ(chaves("x' or '1'='1", "0"), QString());
    EXPECT_EQ(TesteTabelas::Coluna(
                  Conexao(),
                  TFundamentoLegal::SQLComboFLegal(QStringLiteral("002.99"), QStringLiteral("0")),
                  QStringLiteral("DESC_COMBO")),
              QStringList{QStringLiteral("002.99  -  ") + ocorrencia.left(50) +
                          QStringLiteral(" - Art. 1")});
    // Text past the first 50 characters of the occurrence is not searched.
    EXPECT_EQ(chaves(ocorrencia.mid(50).toUtf8().constData(), "0"), QString());
}

TEST_F(FundamentoLegalDipam, NovoCodigoDipam) {
    auto* f = Abrir<TF_CadDipam>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Módulo de Cadastro de Código DIPAM-B"));
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    ASSERT_TRUE(f->E_Codigo->isEnabled());
    f->E_Codigo->setFocus();
    QTest::keyClicks(f->E_Codigo, QStringLiteral("2.1"));
    f->CDS_Dados()
        ->FieldByName(QStringLiteral("cabecalho"))
        ->SetAsString(QStringLiteral("Energia"));
    f->CDS_Dados()
        ->FieldByName(QStringLiteral("descricao"))
        ->SetAsString(QStringLiteral("Distribuição de energia elétrica"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    EXPECT_EQ(Consulta(QStringLiteral(
                  "SELECT concat_ws('|', cod_dipam, cabecalho, descricao) AS v FROM tab_dipam")),
              QStringLiteral("2.1|Energia|Distribuição de energia elétrica"));
    EXPECT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("cod_dipam"), QStringLiteral("2.1")));
    EXPECT_EQ(
        TesteTabelas::Coluna(Conexao(), TDipam::SQLComboFLegal(QStringLiteral("Energ"), QString())),
        QStringList{QStringLiteral("2.1")});
}
