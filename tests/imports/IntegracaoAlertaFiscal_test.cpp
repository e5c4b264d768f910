// The tax-classification tool, headless over the data module's connection: the ERP's tables are
// fixtures in a schema of the test's own; the script is read back byte for byte.

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_ClientDataSet.h"
#include "U_IntegracaoAlertaFiscal.h"
#include "U_MensagemRoteirizada.h"
#include "U_ProcessaAlertaFiscal.h"

namespace {

const char* const kEsquema = R"SQL(
DROP SCHEMA IF EXISTS teste_alerta CASCADE;
CREATE SCHEMA teste_alerta;
CREATE TABLE teste_alerta.produt2 (pr_codint NUMERIC(8), pr_cbarra VARCHAR(14),
    lj_associacao NUMERIC(4));
CREATE TABLE teste_alerta.tributac (lj_associacao NUMERIC(4), tr_codig NUMERIC(4),
    tr_tipo CHAR(1), aliquota NUMERIC(5,2), tr_descri VARCHAR(30));
INSERT INTO teste_alerta.produt2 VALUES (101, '17891234567895', 5), (102, '7891000100103', 5),
    (201, '7891000100103', 6);
INSERT INTO teste_alerta.tributac VALUES (5, 7, 'R', 18.00, 'Reduzida 18'),
    (5, 3, 'F', 18.00, 'Substituida 18'), (5, 4, 'T', 12.00, 'Tributada 12'),
    (5, 5, 'T', 18.00, 'Tributada 18'), (5, 9, 'f', 12.00, 'Substituida 12'),
    (6, 99, 'R', 18.00, 'Outra associacao');
)SQL";

// Four products, indented: CST 060 at 18.00, CST 000 at 12, an unknown barcode, and the first
// again with CST 020 at 18.
const char* const kXml = R"XML(<?xml version="1.0" encoding="UTF-8"?>
<Alerta>
  <Tributacoes>
    <Produto>
      <CodigoInterno>17891234567895</CodigoInterno>
      <IcmsCstSaida>060</IcmsCstSaida>
      <IcmsSaida>18.00</IcmsSaida>
    </Produto>
    <Produto>
      <codigointerno>7891000100103</codigointerno>
      <ICMSCSTSAIDA>000</ICMSCSTSAIDA>
      <icmsSaida>12</icmsSaida>
    </Produto>
    <Produto>
      <CodigoInterno>7890000000000</CodigoInterno>
      <IcmsCstSaida>040</IcmsCstSaida>
      <IcmsSaida>0</IcmsSaida>
    </Produto>
    <Produto>
      <CodigoInterno>17891234567895</CodigoInterno>
      <IcmsCstSaida>020</IcmsCstSaida>
      <IcmsSaida>18</IcmsSaida>
    </Produto>
  </Tributacoes>
</Alerta>
)XML";

class IntegracaoAlertaFiscal : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { TesteBanco::Executar(QString::fromUtf8(kEsquema)); }

    void Abrir(bool comERP = true) {
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(
            programa_->AbrirDataModule(comERP ? QStringLiteral("teste_alerta") : QString()));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        janela_ = std::make_unique<TF_IntegracaoAlertaFiscal>();
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->show();
    }

    void TearDown() override {
        janela_.reset();
        msg_.reset();
        programa_.reset();
    }

    QString Gravar(const QString& nome, const QByteArray& conteudo) {
        const QString caminho = pasta_.Caminho() + nome;
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return caminho;
    }

    QByteArray Script() {
        const QString caminho = pasta_.Caminho() + QStringLiteral("script.txt");
        janela_->RzEdit2->setText(caminho);
        janela_->RzButton2->click();
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArrayLiteral("<sem arquivo>");
        return f.readAll();
    }

    void Processar(const QString& associacao, const QString& xml) {
        janela_->RzEdit3->setText(associacao);
        janela_->RzEdit1->setText(xml);
        janela_->RzButton1->click();
    }

    QStringList Textos() const {
        QStringList l;
        for (const auto& m : msg_->Mensagens())
            l << m.Texto;
        return l;
    }

    PastaTemporaria pasta_;
    std::unique_ptr<TProgramaBanco> programa_;
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TF_IntegracaoAlertaFiscal> janela_;
};

const QByteArray kScriptEsperado =
    "update produt set tr_codig = 4 where lj_associacao = 5 and pr_codint = 102;\r\n"
    "update produt set tr_codig = 7 where lj_associacao = 5 and pr_codint = 101;\r\n";

}  // namespace

TEST_F(IntegracaoAlertaFiscal, StartsWithEmptyFieldsAndTheDefaultScript) {
    Abrir();
    EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Integração Alerta Fiscal"));
    EXPECT_TRUE(janela_->RzEdit1->text().isEmpty());
    EXPECT_TRUE(janela_->RzEdit3->text().isEmpty());
    EXPECT_EQ(janela_->RzEdit2->text(), QStringLiteral("CSVIntegracao.txt"));
}

TEST_F(IntegracaoAlertaFiscal, ScriptListsTheProductsNewestFirst) {
    Abrir();
    Processar(QStringLiteral("5"), Gravar(QStringLiteral("a.xml"), kXml));
    ASSERT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Script(), kScriptEsperado);

    TClientDataSet* lista = janela_->Processo()->CDS_UpdateProdut();
    ASSERT_EQ(lista->RecordCount(), 2);
    lista->Last();
    EXPECT_EQ(lista->FieldByName(QStringLiteral("icmsCstSaida"))->AsString(),
              QStringLiteral("020"));
    EXPECT_EQ(lista->FieldByName(QStringLiteral("icmsSaida"))->AsFloat(), 18.0);
    EXPECT_EQ(janela_->Processo()->CDS_TRIBUTAC()->RecordCount(), 5);
    EXPECT_EQ(janela_->Processo()->UltimoProduto().pr_cbarra, 17891234567895LL);

    // A second run meets the same products again: still one row each.
    Processar(QStringLiteral(" 5 "), Gravar(QStringLiteral("a.xml"), kXml));
    EXPECT_EQ(Script(), kScriptEsperado);
}

TEST_F(IntegracaoAlertaFiscal, TaxationCodeByCstAndRate) {
    Abrir();
    Processar(QStringLiteral("5"), Gravar(QStringLiteral("a.xml"), kXml));
    const TProcessaAlertaFiscal& p = *janela_->Processo();
    struct Caso {
        const char* cst;
        double aliquota;
        qint64 codigo;
    } casos[] = {{"060", 18, 3}, {"010", 12, 9}, {"170", 18, 3}, {"000", 12, 4}, {"000", 18, 5},
                 {"020", 18, 7}, {"041", 18, 0}, {"090", 12, 0}, {"020", 12, 0}, {"0", 18, 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(p.PegarCodigoTributacao(QString::fromLatin1(c.cst), c.aliquota), c.codigo)
            << c.cst << " " << c.aliquota;
}

TEST_F(IntegracaoAlertaFiscal, RefusalsAndFailures) {
    Abrir();
    // An association that is not a number runs no query.
    Processar(QStringLiteral("5 or 1=1"), Gravar(QStringLiteral("a.xml"), kXml));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("A associação deve ser um número inteiro.")});
    EXPECT_FALSE(janela_->Processo()->CDS_Produt2()->Active());
    EXPECT_FALSE(janela_->Processo()->CDS_TRIBUTAC()->Active());

    // An empty list writes an empty script.
    msg_->Limpar();
    EXPECT_EQ(Script(), QByteArray());

    // A value the walk cannot read stops it; the products before it stay.
    QByteArray quebrado = kXml;
    quebrado.replace("<CodigoInterno>7890000000000", "<CodigoInterno>78900X");
    Processar(QStringLiteral("5"), Gravar(QStringLiteral("b.xml"), quebrado));
    ASSERT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos()[0].contains(QStringLiteral("78900X"))) << Textos()[0].toStdString();
    EXPECT_EQ(janela_->Processo()->CDS_UpdateProdut()->RecordCount(), 2);

    // A missing or malformed file.
    msg_->Limpar();
    Processar(QStringLiteral("5"), pasta_.Caminho() + QStringLiteral("nao_existe.xml"));
    Processar(QStringLiteral("5"), Gravar(QStringLiteral("c.xml"), "<Alerta><Tributacoes>"));
    EXPECT_EQ(Textos().size(), 2);
}

TEST_F(IntegracaoAlertaFiscal, WithoutTheERPTablesSaysSo) {
    Abrir(false);
    Processar(QStringLiteral("5"), Gravar(QStringLiteral("a.xml"), kXml));
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("Tabelas do ERP (produt2, tributac) não encontradas.")});
    EXPECT_FALSE(janela_->Processo()->CDS_Produt2()->Active());
    EXPECT_EQ(janela_->Processo()->CDS_UpdateProdut()->RecordCount(), 0);
}
