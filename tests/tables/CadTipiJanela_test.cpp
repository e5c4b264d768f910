// The NCM/TIPI window driven offscreen, on tables of the test's own schema.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "CaminhosTeste.h"
#include "TesteTabelas.h"
#include "U_CadTIPI.h"
#include "U_ComboVorstal.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_DataSetTableModel.h"

namespace {

// Drives the NCM/TIPI window through its buttons and fields, then checks what reached the screen,
// the disk and tab_ftipi. Before each test the fixture rebuilds the schema named here from the
// project's own DDL, seeds one active row (01012100, exception 0), and points the shared
// connection at it. Tests open the window with Abrir, act on its widgets, and read the outcome
// through three helpers: Ultima for the last message, Valor for stored rows and Ler for file
// bytes. The expected counts and dates depend on that single seeded row, so changing the seed
// changes the import and export results.
const QString kEsquema = QStringLiteral("teste_tipi_janela");

class CadTipiJanela : public TesteJanelaTabela {
  protected:
    // The schema has to exist before the window's connection is reopened on it, so the order of
    // these steps matters. A fatal failure here makes GoogleTest skip the test body.
    void SetUp() override {
        QFile ddl(CaminhosTeste::PastaFonte() + QStringLiteral("/db/tables/080_tipi.sql"));
        ASSERT_TRUE(ddl.open(QIODevice::ReadOnly));
        // The arg() call binds to the first literal only, so a percent sign inside the DDL text is
        // left alone. SET search_path makes the unqualified names in the DDL and the insert
        // resolve to the new schema, but only for the session that runs this text.
        TesteBanco::Executar(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1; "
                                            "SET search_path = %1; ")
                                 .arg(kEsquema) +
                             QString::fromUtf8(ddl.readAll()) +
                             QStringLiteral("; insert into tab_ftipi (cod_fncm, cod_ftipi, "
                                            "des_ncm, flg_ativo) values ('01012100', 0, "
                                            "'CAVALOS', 'S')"));
        TesteJanelaTabela::SetUp();
        // The search path set above belongs to another session, so the window's connection is
        // given the schema separately and then closed and opened again.
        Conexao().SetEsquemaPrioritario(kEsquema);
        Conexao().FecharConexao();
        Conexao().AbrirConexao();
        arquivo_ = pasta_.Caminho() + QStringLiteral("ncm.csv");
    }
    // The query must name its single column v. Several rows come back joined by commas, and no row
    // gives "<nenhuma>", which keeps "nothing found" distinct from a row holding an empty text.
    QString Valor(const QString& sql) {
        const QStringList v = TesteTabelas::Coluna(Conexao(), sql, QStringLiteral("V"));
        return v.isEmpty() ? QStringLiteral("<nenhuma>") : v.join(QLatin1Char(','));
    }
    // Before any message has been shown this returns one with empty texts, so a comparison fails
    // cleanly instead of reading past an empty list.
    TMensagemRoteirizada::TMensagem Ultima() const {
        return msg_->Mensagens().isEmpty() ? TMensagemRoteirizada::TMensagem{tmpAlerta, {}, {}}
                                           : msg_->Mensagens().constLast();
    }
    // Returns void because ASSERT_TRUE can only be used in such a function. The file is closed,
    // and its bytes flushed, when f goes out of scope, before the window reads it.
    static void Gravar(const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened and an empty file both give an empty array.
    static QByteArray Ler(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString arquivo_;
};

TEST_F(CadTipiJanela, IntegrationPageImportsAndGoesBack) {
    TF_CadTIPI* f = Abrir<TF_CadTIPI>();
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral("Módulo de Cadastro de Nomeclatura Comum do Mercosul (NCM/TIPI)"));
    ASSERT_TRUE(f->BB_Integracao->isEnabled());

    f->BB_Integracao->click();
    EXPECT_EQ(f->ModoIntegracao(), toImportar1);
    EXPECT_EQ(f->PC_Principal()->currentWidget(), f->TS_Integracao);
    EXPECT_TRUE(f->BB_Importar->isEnabled());
    EXPECT_TRUE(f->BB_Voltar->isEnabled());
    // While the integration page is open the register's own buttons are locked, so no edit can
    // start beside an import; only the page's buttons work.
    for (QPushButton* b : {f->BB_Incluir(), f->BB_Alterar(), f->BB_Excluir(), f->BB_Imprimir(),
                           f->BB_Gravar(), f->BB_Fechar(), f->BB_Integracao})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(f->DTE_DataIntegracao->Data(), QDate::currentDate());

    f->BB_Importar->click();
    EXPECT_EQ(Ultima().Texto, QStringLiteral("Selecione o arquivo para importação."));
    EXPECT_EQ(Ultima().Tipo, tmpErro);

    // The two refused attempts leave the page open and usable, so the same window goes on to a
    // valid import below.
    f->E_Caminho->setText(pasta_.Caminho() + QStringLiteral("faltando.csv"));
    f->BB_Importar->click();
    EXPECT_EQ(Ultima().Texto, QStringLiteral("Arquivo não encontrado: ") + f->E_Caminho->text());
    EXPECT_EQ(Ultima().Tipo, tmpErro);

    // The file brings two new keys, 01012100/1 and 01012900/0, and leaves out the seeded
    // 01012100/0. With CB_DesativarNCM checked the missing one is retired: 2 inserted, 0 altered,
    // 1 deactivated.
    Gravar(arquivo_,
           "COD_FNCM;COD_FTIPI;DES_NCM;FLG_ATIVO\r\n01012100;1;EX UM;\r\n01012900;0;OUTROS;\r\n");
    f->E_Caminho->setText(arquivo_);
    f->DTE_DataIntegracao->SetData(QDate(2024, 3, 1));
    f->CB_DesativarNCM->setChecked(true);
    f->BB_Importar->click();
    EXPECT_EQ(Ultima().Texto,
              QStringLiteral("Arquivo importado sem erros.\r\n\r\n2 Registros Inseridos.\r\n"
                             "0 Registros Alterados.\r\n1 NCMs Desativados."));
    EXPECT_EQ(Ultima().Tipo, tmpInformacao);
    EXPECT_EQ(f->PC_Principal()->currentWidget(), f->TS_Integracao) << "the page stays";
    EXPECT_EQ(f->L_Processamento->text(), QStringLiteral("(3)"));
    EXPECT_FALSE(QFile::exists(pasta_.Caminho() + QStringLiteral("ncm_REJEITADOS.csv")));
    // The retired row's validity ends the day before the integration date: 2024-03-01 minus one
    // day is 2024-02-29, as 2024 is a leap year. concat_ws skips nulls, so the imported rows,
    // which have no end date, show one date instead of two.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_fncm, cod_ftipi, dta_validade, "
                                   "dta_integracao) as v from tab_ftipi order by cod_fncm, "
                                   "cod_ftipi")),
              QStringLiteral("01012100|0|2024-02-29|2024-03-01,01012100|1|2024-03-01,"
                             "01012900|0|2024-03-01"));

    // Going back restores the list page and unlocks the buttons that the integration page had
    // disabled.
    f->BB_Voltar->click();
    EXPECT_EQ(f->ModoIntegracao(), toBrowser);
    EXPECT_EQ(f->PC_Principal()->currentWidget(), f->TS_Lista());
    EXPECT_TRUE(f->BB_Integracao->isEnabled());
    EXPECT_TRUE(f->BB_Incluir()->isEnabled());
    EXPECT_TRUE(f->BB_Fechar()->isEnabled());
}

TEST_F(CadTipiJanela, ExportAsksBeforeOverwriting) {
    TF_CadTIPI* f = Abrir<TF_CadTIPI>();
    f->BB_Integracao->click();
    f->BB_Exportar->click();
    EXPECT_EQ(Ultima().Texto, QStringLiteral("Selecione o diretório para exportação."));
    EXPECT_EQ(Ultima().Tipo, tmpErro);

    // The old content is a marker: it must survive a cancelled question and be gone after a
    // confirmed one.
    Gravar(arquivo_, "antigo");
    f->E_Caminho->setText(arquivo_);
    // The scripted answer has to be queued before the click, because the question is asked and
    // answered inside click().
    msg_->Roteirizar({trmCancelar});
    f->BB_Exportar->click();
    EXPECT_EQ(Ultima().Texto, QStringLiteral("Arquivo já existente, deseja sobrescrever?"));
    EXPECT_EQ(Ler(arquivo_), QByteArray("antigo"));

    msg_->Roteirizar({trmConfirmar});
    f->BB_Exportar->click();
    // The confirmation question is also recorded, so the last message is the success notice that
    // follows it.
    EXPECT_EQ(Ultima().Texto, QStringLiteral("Arquivo exportado com sucesso."));
    EXPECT_TRUE(Ler(arquivo_).startsWith("COD_FNCM;COD_FTIPI;DES_NCM;"));
    // The leading line break proves that the row is a whole line after the header. Between CAVALOS
    // and S there are five empty fields, and the line ends with a semicolon before its CRLF.
    EXPECT_TRUE(Ler(arquivo_).contains("\r\n01012100;0;CAVALOS;;;;;;S;\r\n"));

    // The folder does not exist, so the file cannot be created; the cause must arrive in the
    // message's detail.
    f->E_Caminho->setText(pasta_.Caminho() + QStringLiteral("nao/existe/ncm.csv"));
    f->BB_Exportar->click();
    EXPECT_EQ(Ultima().Texto, QStringLiteral("Erro durante a Exportação."));
    EXPECT_FALSE(Ultima().Detalhe.isEmpty());
}

TEST_F(CadTipiJanela, IncludeTakesTheServerDateAndTypedCapitals) {
    TF_CadTIPI* f = Abrir<TF_CadTIPI>();
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_FALSE(f->BB_Integracao->isEnabled());
    EXPECT_EQ(f->DTE_Vigencia->text(),
              TesteTabelas::DataSaoPaulo().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(f->DTE_Vigencia->isEnabled());
    EXPECT_TRUE(f->CB_Ativo->isChecked());

    f->E_NCM->setFocus();
    // The letter is dropped while typing and the other eight characters stay.
    QTest::keyClicks(f->E_NCM, QStringLiteral("9a9000001"));
    EXPECT_EQ(f->E_NCM->text(), QStringLiteral("99000001")) << "digits only";
    f->E_EX->setFocus();
    QTest::keyClicks(f->E_EX, QStringLiteral("012"));
    EXPECT_EQ(f->E_EX->text(), QStringLiteral("01")) << "two digits";
    f->M_Descricao->setFocus();
    QTest::keyClicks(f->M_Descricao, QStringLiteral("cavalo 1"));
    EXPECT_EQ(f->M_Descricao->toPlainText(), QStringLiteral("CAVALO 1"));
    f->E_Unidade->setFocus();
    QTest::keyClicks(f->E_Unidade, QStringLiteral("un"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser);
    // The typed exception "01" is stored as the number 1, which is why the condition compares
    // cod_ftipi with 1. The date comparison is made by the server and prints t when true.
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', des_ncm, cod_unidade, flg_ativo, "
                                   "dta_vigencia = current_date) as v from tab_ftipi where "
                                   "cod_fncm = '99000001' and cod_ftipi = 1")),
              QStringLiteral("CAVALO 1|UN|S|t"));
    // After a save ModoIntegracao() is toImportar2, unlike the toBrowser that BB_Voltar leaves,
    // although TipoOperacao() is already back to toBrowser.
    EXPECT_EQ(f->ModoIntegracao(), toImportar2);
    EXPECT_TRUE(f->BB_Incluir()->isEnabled());
    EXPECT_FALSE(f->BB_Gravar()->isEnabled());
    EXPECT_EQ(f->PC_Principal()->currentWidget(), f->TS_Lista());
    EXPECT_FALSE(f->DTE_Vigencia->isEnabled());
}

}  // namespace
