// The revenue-nature mapping window on a month of sales items and coupon items of CSTs 04 and 06:
// mapping lists the CSTs, a nature assigned with F6 and applied with F8 reaches the month's items
// of that CST and the taxpayer's defaults, a nature no longer valid at the month's end goes to
// the CSV file and changes nothing, and the alerts of an empty map, a missing month and a map
// that cannot be read.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest/QTest>
#include <memory>
#include <vector>

#include "PastaTemporaria.h"
#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "TesteRegistros.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_JanelasAjustes.h"
#include "U_MapeadorNatRec.h"
#include "U_MensagemRoteirizada.h"
#include "U_RegistroJanelas.h"
#include "U_Win1252.h"

namespace {

const QString kEsquemaMapa = QStringLiteral("teste_mapnatrec");
const QString kSemRegistrosMapa =
    QStringLiteral("Não foi encontrado registros para o critério informado.");

// The movement tables with the columns the map reads, in a schema ahead of the program's; the
// month March 2024: exits of CSTs 04 and 06 (NCM 22021000, EX 0), an exit of CST 04 of April,
// a coupon item of each CST in March and one of CST 04 in April. Natures of CST 04: T01 valid
// up to 31/03/2024, T02 ended on 30/03/2024.
QString SQLFixtureMapa() {
    const QString c = TesteRegistros::kContribuinte;
    QString s = QStringLiteral(
        "DROP SCHEMA IF EXISTS teste_mapnatrec CASCADE; CREATE SCHEMA teste_mapnatrec;"
        "CREATE TABLE teste_mapnatrec.tab_fdocto_fiscal (cod_fcontribuinte VARCHAR(14), "
        "cod_festabelecimento VARCHAR(14), cod_fparticipante VARCHAR(14), cod_fdocto_fiscal "
        "NUMERIC(12), flg_docto_fiscal VARCHAR(1), chv_escrita NUMERIC(6), cod_fsistema "
        "VARCHAR(10), cod_fsituacao VARCHAR(2), dta_docto_fiscal DATE, vlr_desconto "
        "NUMERIC(17,2), vlr_abatimento NUMERIC(17,2), vlr_frete NUMERIC(17,2), vlr_seguro "
        "NUMERIC(17,2), vlr_outras_despesas NUMERIC(17,2));"
        "CREATE TABLE teste_mapnatrec.tab_fdocto_fiscal_item (cod_fcontribuinte VARCHAR(14), "
        "cod_festabelecimento VARCHAR(14), cod_fparticipante VARCHAR(14), cod_fdocto_fiscal "
        "NUMERIC(12), flg_docto_fiscal VARCHAR(1), chv_escrita NUMERIC(6), cod_fsistema "
        "VARCHAR(10), cod_fdocto_fiscal_item NUMERIC(6), cod_fcst_pis NUMERIC(2), "
        "cod_fnat_rec_pis VARCHAR(3), cod_fnat_rec_cofins VARCHAR(3), cod_fncm VARCHAR(8), "
        "cod_ftipi NUMERIC(3), cod_ftipo_ativ_item NUMERIC(2), cod_fproduto VARCHAR(60), "
        "vlr_item NUMERIC(17,2), vlr_base_calc_pis NUMERIC(17,2), vlr_desconto NUMERIC(17,2), "
        "vlr_abatimento NUMERIC(17,2), vlr_frete NUMERIC(17,2), vlr_seguro NUMERIC(17,2), "
        "vlr_outras_despesas NUMERIC(17,2));"
        "CREATE TABLE teste_mapnatrec.tab_fmovto_ecf (cod_fcontribuinte VARCHAR(14), "
        "num_fmovto_ecf NUMERIC(12), dta_movto_ecf DATE, cod_fcst_pis NUMERIC(2), cod_fnat_rec "
        "VARCHAR(3), cod_fncm VARCHAR(8), cod_ftipi NUMERIC(3), cod_ftipo_ativ_item "
        "NUMERIC(2), cod_fproduto VARCHAR(60), vlr_item NUMERIC(17,2), vlr_bc_pis "
        "NUMERIC(17,2), cod_festabelecimento VARCHAR(14), num_ecf NUMERIC(3), nr_seq_oper "
        "VARCHAR(20), vlr_cancelado NUMERIC(17,2), flg_cupom_cancelado VARCHAR(1), cod_fmodelo "
        "VARCHAR(2), qtd_item NUMERIC(17,5), qtd_cancelado NUMERIC(17,5), vlr_pis "
        "NUMERIC(17,2), vlr_cofins NUMERIC(17,2));");
    const struct {
        int doc;
        const char* data;
        int chave;
        int cst;
    } saidas[] = {
        {1, "2024-03-10", 202403, 4}, {2, "2024-03-12", 202403, 6}, {3, "2024-04-05", 202404, 4}};
    for (const auto& d : saidas)
        s += QStringLiteral(
                 "INSERT INTO teste_mapnatrec.tab_fdocto_fiscal VALUES ('%1', '%1', 'P01', %2, "
                 "'3', %3, 'LEDRAVON01', '00', date '%4');"
                 "INSERT INTO teste_mapnatrec.tab_fdocto_fiscal_item VALUES ('%1', '%1', 'P01', "
                 "%2, '3', %3, 'LEDRAVON01', 1, %5, null, null, '22021000', 0, 0, 'P1', 100, "
                 "100);")
                 .arg(c)
                 .arg(d.doc)
                 .arg(d.chave)
                 .arg(QLatin1String(d.data))
                 .arg(d.cst);
    const struct {
        int numero;
        const char* data;
        int cst;
    } cupons[] = {{1, "2024-03-15", 4}, {2, "2024-03-16", 6}, {3, "2024-04-02", 4}};
    for (const auto& e : cupons)
        s += QStringLiteral(
                 "INSERT INTO teste_mapnatrec.tab_fmovto_ecf VALUES ('%1', %2, date '%3', %4, "
                 "null, '22021000', 0, 0, 'P1', 10, 10);")
                 .arg(c)
                 .arg(e.numero)
                 .arg(QLatin1String(e.data))
                 .arg(e.cst);
    return s + TesteRegistros::SQLContribuintes() +
           QStringLiteral(
               ";DELETE FROM tab_fnat_rec; DELETE FROM tab_fnat_rec_cst WHERE cod_fnat_rec in "
               "('T01', 'T02'); INSERT INTO tab_fnat_rec_cst VALUES ('04', 'T01', 'Valida', "
               "date '2024-01-01', date '2024-03-31'), ('04', 'T02', 'Encerrada', date "
               "'2024-01-01', date '2024-03-30')");
}

class MapeadorNatRec : public ::testing::Test {
  protected:
    void SetUp() override {
        TesteBanco::Executar(SQLFixtureMapa());
        ASSERT_TRUE(programa_.AbrirDataModule(kEsquemaMapa));
        programa_.Logar(TesteRegistros::kLicenca, TesteRegistros::kContribuinte,
                        QStringLiteral("1"));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
    }
    void TearDown() override {
        for (QWidget* w : janelas_)
            delete w;
        janelas_.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        msg_.reset();
        programa_.FecharDataModule();
        TesteBanco::Executar(QStringLiteral(
            "DROP SCHEMA IF EXISTS teste_mapnatrec CASCADE; DELETE FROM tab_fnat_rec; DELETE "
            "FROM tab_fnat_rec_cst WHERE cod_fnat_rec in ('T01', 'T02')"));
    }

    // The window, opened by its registered name, on March 2024 (or no month), criterion
    // "all", the pause shortened.
    TF_MapeadorNatRec* Abrir(bool ComMes = true) {
        RegistrarJanelasAjustes();
        QWidget* w = RegistroJanelas::Criar(QStringLiteral("TF_MapeadorNatRec"), nullptr);
        janelas_.push_back(w);
        auto* f = qobject_cast<TF_MapeadorNatRec*>(w);
        if (f == nullptr)
            return nullptr;
        f->PastaArquivos = pasta_.Caminho();
        f->PausaAplicacao = 10;
        f->show();
        f->cbxMes->setCurrentIndex(ComMes ? 2 : -1);
        f->speAno->setValue(2024);
        return f;
    }
    QString Valor(const QString& sql) {
        TClientDataSet ds;
        DM_Dados->ConexaoServidor()->AbrirSQL(sql, ds);
        ds.First();
        return ds.IsEmpty() ? QString() : ds.Fields(0)->AsString();
    }
    // The natures of the items (and coupon items) in the order of their number: "pis/cofins".
    QString Naturezas() {
        return Valor(QStringLiteral(
                   "select string_agg(concat(cod_fnat_rec_pis, '/', cod_fnat_rec_cofins), ',' "
                   "order by cod_fdocto_fiscal) from tab_fdocto_fiscal_item")) +
               QLatin1Char('|') +
               Valor(QStringLiteral("select string_agg(coalesce(cod_fnat_rec, '-'), ',' order "
                                    "by num_fmovto_ecf) from tab_fmovto_ecf"));
    }
    static QStringList Coluna(TClientDataSet* ds, const QString& campo) {
        QStringList v;
        ds->DisableControls();
        for (ds->First(); !ds->Eof(); ds->Next())
            v << ds->FieldByName(campo)->AsString();
        ds->First();
        ds->EnableControls();
        return v;
    }
    // Chooses the nature in the lookup's dataset and assigns it to the current row (F6).
    static void Atribuir(TF_MapeadorNatRec* f, const QString& natureza) {
        f->CDS_NatRec->Edit();
        f->CDS_NatRec->FieldByName(QStringLiteral("COD_REC"))->SetAsString(natureza);
        f->CDS_NatRec->Post();
        QTest::keyClick(f->dbgDet, Qt::Key_F6);
    }
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString() : msg_->Mensagens().last().Texto;
    }

    PastaTemporaria pasta_;
    TProgramaBanco programa_{ProgramaBanco::SemLimiteLista};
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::vector<QPointer<QWidget>> janelas_;
};

}  // namespace

TEST_F(MapeadorNatRec, ApplyWritesAValidNatureAndExportsAnEndedOne) {
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f->dbgCab, Qt::Key_F4);
    ASSERT_TRUE(f->PainelCabAberto()) << UltimaMensagem().toStdString();
    EXPECT_EQ(Coluna(f->DS_Cab->DataSet(), QStringLiteral("CST_CONTRIB")),
              (QStringList{"04", "06"}));
    ASSERT_TRUE(f->PainelDetAberto());
    EXPECT_EQ(Coluna(f->DS_Det->DataSet(), QStringLiteral("COD_FNCM_EX")),
              QStringList{QStringLiteral("22021000-000")});

    // The nature valid up to the month's last day: the month's items and coupon items of CST 04
    // get it, those of CST 06 and of April do not; the taxpayer's default is stored.
    Atribuir(f, QStringLiteral("T01"));
    EXPECT_EQ(f->DS_Det->DataSet()->FieldByName(QStringLiteral("COD_FNAT_REC_INPUT"))->AsString(),
              QStringLiteral("T01"));
    msg_->Limpar();
    QTest::keyClick(f->dbgDet, Qt::Key_F8);
    EXPECT_EQ(Naturezas(), QStringLiteral("T01/T01,/,/|T01,-,-"));
    EXPECT_EQ(Valor(QStringLiteral("select concat(cod_fcontribuinte, ':', cod_fcst_contrib, ':', "
                                   "cod_fncm, ':', cod_ftipi, ':', cod_fnat_rec) from "
                                   "tab_fnat_rec")),
              TesteRegistros::kContribuinte + QStringLiteral(":4:22021000:0:T01"));
    EXPECT_FALSE(QFile::exists(f->ArquivoInvalidos()));
    // The map is read again after the apply: the line now shows its stored default.
    ASSERT_TRUE(f->PainelDetAberto());
    EXPECT_EQ(f->DS_Det->DataSet()->FieldByName(QStringLiteral("COD_FNAT_REC_OUTPUT"))->AsString(),
              QStringLiteral("T01"));
    EXPECT_TRUE(msg_->Mensagens().isEmpty()) << UltimaMensagem().toStdString();

    // A nature that ended the day before the month's end: listed in the file, nothing written.
    Atribuir(f, QStringLiteral("T02"));
    msg_->Roteirizar({trmCancelar});
    QTest::keyClick(f->dbgDet, Qt::Key_F8);
    QFile arquivo(f->ArquivoInvalidos());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        arquivo.readAll(),
        Win1252::Codificar(QStringLiteral("Códigos de Natureza de Receita Inválidos:\r\nT02\r\n")));
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpConfirmacao);
    EXPECT_TRUE(UltimaMensagem().startsWith(
        QStringLiteral("Quantidade de Códigos Inválidos para o período informado: 1\r\n")))
        << UltimaMensagem().toStdString();
    EXPECT_EQ(Naturezas(), QStringLiteral("T01/T01,/,/|T01,-,-"));
    EXPECT_EQ(Valor(QStringLiteral("select cod_fnat_rec from tab_fnat_rec")),
              QStringLiteral("T01"));
}

TEST_F(MapeadorNatRec, AlertsForAnEmptyMapAMissingMonthAndNothingToApply) {
    // Every item already carries a nature: "only without a nature" finds nothing.
    TesteBanco::Executar(QStringLiteral(
        "UPDATE teste_mapnatrec.tab_fdocto_fiscal_item SET cod_fnat_rec_pis = 'T01', "
        "cod_fnat_rec_cofins = 'T01'; UPDATE teste_mapnatrec.tab_fmovto_ecf SET cod_fnat_rec = "
        "'T01'"));
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    f->RB_SemNatureza->setChecked(true);
    f->btbMapearClick();
    EXPECT_FALSE(f->PainelCabAberto());
    EXPECT_EQ(UltimaMensagem(), kSemRegistrosMapa);

    // Under "all occurrences" the map has rows; changing the month closes both panels, and
    // applying then finds nothing to apply.
    f->RB_Todas->setChecked(true);
    f->btbMapearClick();
    ASSERT_TRUE(f->PainelDetAberto());
    f->cbxMes->setCurrentIndex(3);
    EXPECT_FALSE(f->PainelCabAberto());
    EXPECT_FALSE(f->PainelDetAberto());
    f->btbAplicarClick();
    EXPECT_EQ(UltimaMensagem(), QStringLiteral("Não há natureza de receita para aplicar."));

    // Without a month neither key reads nor writes anything.
    f->cbxMes->setCurrentIndex(-1);
    for (const Qt::Key tecla : {Qt::Key_F4, Qt::Key_F8}) {
        SCOPED_TRACE(tecla);
        msg_->Limpar();
        QTest::keyClick(f->dbgCab, tecla);
        EXPECT_EQ(UltimaMensagem(), QStringLiteral("Selecione o mês do período."));
        EXPECT_EQ(msg_->Mensagens().size(), 1);
        EXPECT_FALSE(f->PainelCabAberto());
    }
    EXPECT_FALSE(QFile::exists(f->ArquivoInvalidos()));
}

TEST_F(MapeadorNatRec, AMapThatCannotBeReadShowsItsErrorAndLeavesThePanelClosed) {
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    TesteBanco::Executar(
        QStringLiteral("ALTER TABLE teste_mapnatrec.tab_fmovto_ecf DROP COLUMN vlr_bc_pis"));
    f->btbMapearClick();
    EXPECT_FALSE(f->PainelCabAberto());
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpErro);
    EXPECT_NE(UltimaMensagem(), kSemRegistrosMapa);
    EXPECT_EQ(f->L_PontoProc->text(), QStringLiteral("()"));
}

TEST_F(MapeadorNatRec, TitleClickSortsTheDetailRows) {
    // April's exit moved into March under another NCM, with the larger base.
    TesteBanco::Executar(QStringLiteral(
        "UPDATE teste_mapnatrec.tab_fdocto_fiscal_item SET cod_fncm = '10011100', "
        "vlr_base_calc_pis = 500 WHERE cod_fdocto_fiscal = 3; UPDATE "
        "teste_mapnatrec.tab_fdocto_fiscal SET dta_docto_fiscal = date '2024-03-20' WHERE "
        "cod_fdocto_fiscal = 3"));
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    f->btbMapearClick();
    ASSERT_TRUE(f->PainelDetAberto());
    TClientDataSet* ds = f->DS_Det->DataSet();
    ASSERT_EQ(Coluna(ds, QStringLiteral("COD_FNCM_EX")),
              (QStringList{"10011100-000", "22021000-000"}));
    const auto colunaDe = [f](const QString& campo) {
        for (int i = 0; i < f->dbgDet->model()->columnCount(); ++i)
            if (TField* c = f->dbgDet->CampoDaColuna(i);
                c != nullptr && c->FieldName().compare(campo, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int base = colunaDe(QStringLiteral("VLR_BC_CONTRIB"));
    ASSERT_GE(base, 0);
    emit f->dbgDet->TitleClick(base);
    EXPECT_EQ(Coluna(ds, QStringLiteral("COD_FNCM_EX")),
              (QStringList{"22021000-000", "10011100-000"}));
    emit f->dbgDet->TitleClick(colunaDe(QStringLiteral("COD_FNCM_EX")));
    EXPECT_EQ(Coluna(ds, QStringLiteral("COD_FNCM_EX")),
              (QStringList{"10011100-000", "22021000-000"}));
}

TEST_F(MapeadorNatRec, F7AndLeavingTheLookupAssignTheChosenNature) {
    // April's exit moved into March under another NCM: two detail lines.
    TesteBanco::Executar(QStringLiteral(
        "UPDATE teste_mapnatrec.tab_fdocto_fiscal_item SET cod_fncm = '10011100' WHERE "
        "cod_fdocto_fiscal = 3; UPDATE teste_mapnatrec.tab_fdocto_fiscal SET dta_docto_fiscal = "
        "date '2024-03-20' WHERE cod_fdocto_fiscal = 3"));
    auto* f = Abrir();
    ASSERT_NE(f, nullptr);
    f->btbMapearClick();
    ASSERT_TRUE(f->PainelDetAberto());
    TClientDataSet* ds = f->DS_Det->DataSet();
    const auto escolher = [f](const QString& natureza) {
        f->CDS_NatRec->Edit();
        f->CDS_NatRec->FieldByName(QStringLiteral("COD_REC"))->SetAsString(natureza);
        f->CDS_NatRec->Post();
    };
    escolher(QStringLiteral("T01"));
    QTest::keyClick(f->dbgDet, Qt::Key_F7);
    EXPECT_EQ(Coluna(ds, QStringLiteral("COD_FNAT_REC_INPUT")), (QStringList{"T01", "T01"}));
    EXPECT_EQ(ds->RecNo(), 1);

    // Leaving the lookup assigns to the current line only; its list opening does not.
    escolher(QStringLiteral("T02"));
    QFocusEvent lista(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(f->LC_NatRec_CST, &lista);
    EXPECT_EQ(Coluna(ds, QStringLiteral("COD_FNAT_REC_INPUT")), (QStringList{"T01", "T01"}));
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f->LC_NatRec_CST, &saida);
    EXPECT_EQ(Coluna(ds, QStringLiteral("COD_FNAT_REC_INPUT")), (QStringList{"T02", "T01"}));
}
