// The DIFAL adjustment window on March 2024: the per-document search, the obligation prepared
// from ticked documents (one of them already in obligation 7), the search refused without an
// establishment or a month, and the per-item print without its template.

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "TesteAjustes.h"
#include "TesteJanelaEsquema.h"
#include "U_CadIcmsRecolhimento.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_IcmsRecolhimento.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_ViewRelAjustesFiscaisDiferencial.h"

using namespace TesteAjustes;

namespace {

// Documents 100 (DIFAL 60.00 on one of its two items), 101 (12.00, already in obligation 7) and
// 103 (30.00) of March, from a participant in Rio de Janeiro.
QString SQLDocumentos() {
    // The taxpayer is its own establishment here, so %1 fills both key columns throughout, and %2
    // is the licence. ON CONFLICT DO NOTHING tolerates a participant or an obligation code that is
    // already registered. The row of tab_notas_recolhimento ties document 101 to obligation 7 by
    // system, participant, period 202403 and number, so these must keep matching the document
    // inserted below.
    QString sql = QStringLiteral(
        "UPDATE tab_fcontribuinte SET cod_ajuste_icms = 'SP000001', cod_fuf = 'SP' WHERE "
        "cod_fcontribuinte = '%1';"
        "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cod_fmunicipio, cnpj_licenca) VALUES ('%1', 'FOR1', 'Fornecedor RJ', 3304557, '%2') ON "
        "CONFLICT DO NOTHING;"
        "INSERT INTO tab_ficms_obrig_rec VALUES ('003', 'Antecipado') ON CONFLICT DO NOTHING;"
        "INSERT INTO tab_ficms_recolhimento (cod_fcontribuinte, cod_festabelecimento, "
        "num_icms_recolhimento, flg_ind_oper, cod_fuf, dta_competencia, cod_ficms_obrig_rec, "
        "vlr_icms_recolhimento, dta_vencto, cod_receita, cnpj_licenca) VALUES ('%1', '%1', 7, "
        "'0', 'SP', '2024-03-01', '003', 12, '2024-04-10', '063-2', '%2');"
        "INSERT INTO tab_notas_recolhimento (cod_fcontribuinte, cod_festabelecimento, "
        "cod_fsistema, cod_fparticipante, flg_docto_fiscal, chv_escrita, num_docto_fiscal, "
        "num_icms_recolhimento, vlr_recolhimento, cnpj_licenca) VALUES ('%1', '%1', "
        "'LEDRAVON01', 'FOR1', '0', 202403, 101, 7, 12, '%2');");
    // A DIFAL is the internal value less the interstate one: document 100 gives 180 - 120 = 60 on
    // item 1 and 60 - 60 = 0 on item 2, document 101 gives 36 - 24 = 12 and document 103 gives 90
    // - 60 = 30. The totals the tests expect come from these numbers, so a change here must be
    // carried there.
    const struct {
        int numero;
        const char* data;
        QList<QList<int>> itens;  // item, base, internal value, interstate value
    } docs[] = {{100, "2024-03-05", {{1, 1000, 180, 120}, {2, 500, 60, 60}}},
                {101, "2024-03-20", {{1, 200, 36, 24}}},
                {103, "2024-03-25", {{1, 500, 90, 60}}}};
    // Each piece has its own markers filled before it is appended: the two-argument arg takes %1
    // and %2, then each single arg takes the lowest marker left. The document's number serves as
    // its code as well, hence %3 twice.
    for (const auto& d : docs) {
        sql += QStringLiteral(
                   "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                   "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
                   "dta_docto_fiscal, dta_ent_sai_exec_serv, cnpj_licenca) VALUES ('%1', '%1', "
                   "%3, '0', 'FOR1', 'LEDRAVON01', 202403, '1', '55', '00', %3, '%4', '%4', "
                   "'%2');")
                   .arg(kContribuinte, kLicenca)
                   .arg(d.numero)
                   .arg(QString::fromLatin1(d.data));
        for (const QList<int>& i : d.itens)
            sql += QStringLiteral(
                       "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, "
                       "cod_festabelecimento, cod_fdocto_fiscal, flg_docto_fiscal, "
                       "cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal_item, "
                       "cod_fproduto, cod_ftipo_ativ_item, bc_diferencial, alq_interna, "
                       "alq_interestadual, vlr_interno, vlr_interestadual, cnpj_licenca) VALUES "
                       "('%1', '%1', %3, '0', 'FOR1', 'LEDRAVON01', 202403, %4, 'P1', 0, %5, "
                       "18, 12, %6, %7, '%2');")
                       .arg(kContribuinte, kLicenca)
                       .arg(d.numero)
                       .arg(i[0])
                       .arg(i[1])
                       .arg(i[2])
                       .arg(i[3]);
    }
    // Only the opening statements still hold %1 and %2 by now, as the loop's pieces were filled
    // one by one.
    return sql.arg(kContribuinte, kLicenca);
}

class ViewAjustesFiscaisDiferencial : public TesteJanelaEsquema {
  protected:
    static void SetUpTestSuite() {
        // The rows are loaded once and shared by the tests of the suite. SQLCadastros goes first
        // because the UPDATE that opens SQLDocumentos changes nothing when the taxpayer's row is
        // absent.
        TesteBanco::Executar(SQLCadastros() + QLatin1Char(';') + SQLDocumentos());
    }
    void SetUp() override {
        Abrir(QString());
        j_ = Janela<TF_ViewAjustesFiscaisDiferencial>();
        j_->cb_estabelecimento->SetValue(kContribuinte);
        // The index counts from zero, so 2 is March, the month of the fixture's documents. A test
        // that needs an incomplete filter undoes one of these choices itself.
        j_->CB_Mes->setCurrentIndex(2);
        j_->SPE_Ano->setValue(2024);
    }
    void TearDown() override {
        j_ = nullptr;
        TesteJanelaEsquema::TearDown();
    }
    TF_ViewAjustesFiscaisDiferencial* j_ = nullptr;
};

TEST_F(ViewAjustesFiscaisDiferencial, PorDocumentoPreparaRecolhimentoDosMarcados) {
    // Grouping by document also decides what BB_Imprimir does later: here it prepares an
    // obligation, while in the per-item listing it prints a report.
    j_->R_AgrupamentoNF->setChecked(true);
    j_->BB_Pesquisar->click();
    TClientDataSet* ds = j_->cds_ajustes();
    QStringList linhas;
    // The walk ends past the last row, so the clicks further down must first pick their row with
    // SetRecNo.
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas << ds->FieldByName(QStringLiteral("NUM_DOCTO_FISCAL"))->AsString() +
                      QLatin1Char('|') +
                      ds->FieldByName(QStringLiteral("FLG_SELECIONADO"))->AsString() +
                      QLatin1Char('|') +
                      ds->FieldByName(QStringLiteral("RECOLHIMENTO"))->AsString();
    // Nothing starts ticked, and document 101 already shows the obligation that holds it.
    EXPECT_EQ(linhas, QStringList({"100|N|", "101|N|7", "103|N|"}));
    EXPECT_TRUE(j_->BB_Imprimir->isEnabled());

    // A second click clears a tick; another column changes nothing.
    ds->SetRecNo(1);
    j_->DBG_DadosCellClick(0);
    j_->DBG_DadosCellClick(0);
    j_->DBG_DadosCellClick(3);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_SELECIONADO"))->AsString(), QStringLiteral("N"));
    // Document 101 is ticked too, so its absence from the new obligation comes from its link to
    // obligation 7 and not from a missing tick.
    for (int linha = 1; linha <= 3; ++linha) {
        ds->SetRecNo(linha);
        j_->DBG_DadosCellClick(0);
    }
    j_->BB_Imprimir->click();
    TF_CadIcmsRecolhimento* r = j_->JanelaRecolhimento();
    ASSERT_NE(r, nullptr) << Ultima().toStdString();
    TClientDataSet* dados = r->CDS_Dados();
    // The obligation is left open in insert state for the user to complete, not yet posted.
    EXPECT_EQ(dados->State(), dsInsert);
    EXPECT_TRUE(r->GerandoGare());
    const auto campo = [dados](const char* nome) {
        return dados->FieldByName(QLatin1String(nome))->AsString();
    };
    EXPECT_EQ(campo("COD_RECEITA"), QStringLiteral("063-2"));
    EXPECT_EQ(campo("COD_FICMS_OBRIG_REC"), QStringLiteral("003"));
    EXPECT_EQ(campo("COD_FUF"), QStringLiteral("SP"));
    // The number follows the stored obligation 7.
    EXPECT_EQ(campo("NUM_ICMS_RECOLHIMENTO"), QStringLiteral("8"));
    // 60 from document 100 plus 30 from document 103; with document 101's 12 it would be 102.
    EXPECT_DOUBLE_EQ(dados->FieldByName(QStringLiteral("VLR_ICMS_RECOLHIMENTO"))->AsFloat(), 90.0);
    // The documents listed under the obligation must add up to its own value, so the sum is
    // checked apart from the header.
    TClientDataSet* notas = r->Recolhimento()->ListaNotasRecolhimento()->DataSetControle();
    double soma = 0;
    QStringList documentos;
    for (notas->First(); !notas->Eof(); notas->Next()) {
        soma += notas->FieldByName(QStringLiteral("VLR_RECOLHIMENTO"))->AsFloat();
        documentos << notas->FieldByName(QStringLiteral("NUM_DOCTO_FISCAL"))->AsString();
    }
    EXPECT_EQ(documentos, QStringList({"100", "103"}));
    EXPECT_DOUBLE_EQ(soma, 90.0);
    // The ticks stay; the listing is whole again.
    EXPECT_EQ(ds->RecordCount(), 3);
}

TEST_F(ViewAjustesFiscaisDiferencial, SemEstabelecimentoOuMesNaoPesquisa) {
    j_->cb_estabelecimento->SetItemIndex(-1);
    j_->BB_Pesquisar->click();
    EXPECT_EQ(Ultima(), QStringLiteral("Selecione um estabelecimento."));
    EXPECT_FALSE(j_->cds_infGARE()->Active());
    EXPECT_FALSE(j_->cds_ajustes()->Active());

    // The establishment is restored before the month is cleared, so each refusal has a single
    // cause. Both datasets must stay closed, which shows that the search stopped before opening
    // either.
    j_->cb_estabelecimento->SetValue(kContribuinte);
    j_->CB_Mes->setCurrentIndex(-1);
    j_->BB_Pesquisar->click();
    EXPECT_EQ(Ultima(), QStringLiteral("Selecione o mês."));
    EXPECT_FALSE(j_->cds_infGARE()->Active());
    EXPECT_FALSE(j_->cds_ajustes()->Active());
}

TEST_F(ViewAjustesFiscaisDiferencial, PorItemSemModeloAvisa) {
    j_->BB_Pesquisar->click();
    // Four items are stored and three rows expected: item 2 of document 100, with 60 against 60,
    // has no difference to adjust.
    EXPECT_EQ(j_->cds_ajustes()->RecordCount(), 3);
    j_->BB_Imprimir->click();
    ASSERT_EQ(preparados_.size(), 1u);
    EXPECT_TRUE(Texto(preparados_[0]).contains(QStringLiteral("Fornecedor RJ")));

    const QString modelo =
        Aplicacao::Pasta() + QStringLiteral("Relatorios/Ledravon/Rel_AjustesDiferencial.fr3");
    // The first print has already succeeded with the template in place, so removing it is the only
    // change before the second. The removal is asserted because a template left behind would let
    // that print go through.
    ASSERT_TRUE(QFile::remove(modelo));
    j_->BB_Imprimir->click();
    // The count stays at the first print's 1: the second click only gives the message with the
    // template's full path.
    EXPECT_EQ(preparados_.size(), 1u);
    EXPECT_EQ(Ultima(),
              QStringLiteral("Relatório não encontrado [") + modelo + QStringLiteral("]."));
}

}  // namespace
