// The register windows of service types, units, genres, countries, activity types and IPI
// framing, driven offscreen with the data module logged in.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QPushButton>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_CadEquadramentoIPI.h"
#include "U_CadGenero.h"
#include "U_CadPais.h"
#include "U_CadTipoAtvItem.h"
#include "U_CadTipoServico.h"
#include "U_CadUndMedida.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_LookupComboVorstal.h"
#include "U_Pais.h"
#include "U_TiposBasicos.h"

namespace {

// The fixture's logged taxpayer, and another one.
const QString kA = QStringLiteral("11222333000181");
// Opens each register window through the fixture, starts an inclusion in some of them and checks
// the values the window itself puts into the new record. Fields are set through the dataset and
// saved with the window's button, and the result is then read from the table with SQL. The second
// taxpayer exists only to own a unit that the unit window must leave out. The units of both
// taxpayers and framing 998 are the rows the tests write, so they are removed around each test.
const QString kB = QStringLiteral("77777777000191");

class CadCodigosGeraisJanelas : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // The taxpayers may already exist, hence ON CONFLICT, while the units are deleted first so
        // that each test starts with exactly one per taxpayer. KG has the logged taxpayer and this
        // program's system; CX differs in both. All this is in place before the fixture is set up.
        TesteBanco::Executar(
            QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte) "
                           "VALUES ('%1', 'A'), ('%2', 'B') ON CONFLICT DO NOTHING;"
                           "DELETE FROM tab_funidade WHERE cod_fcontribuinte IN ('%1', '%2');"
                           "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, "
                           "des_unidade, cod_fsistema) VALUES ('%1', 'KG', 'Quilograma', "
                           "'LEDRAVON01'), ('%2', 'CX', 'Caixa', 'TARQUELO01');"
                           "DELETE FROM tab_fenq_legal_ipi WHERE cod_fenq_legal_ipi = 998")
                .arg(kA, kB));
        TesteJanelaTabela::SetUp();
    }
    // The two taxpayers stay in the table; only the units and the framing are removed. The unit
    // LT, added by a test, goes too because the delete selects by taxpayer.
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(
            QStringLiteral("DELETE FROM tab_funidade WHERE cod_fcontribuinte IN ('%1', '%2');"
                           "DELETE FROM tab_fenq_legal_ipi WHERE cod_fenq_legal_ipi = 998")
                .arg(kA, kB));
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
    // Walks the dataset from the first record to the end and leaves it there, so a caller that
    // needs a certain record must locate it afterwards.
    static QStringList Coluna(TClientDataSet* ds, const QString& campo) {
        QStringList r;
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->FieldByName(campo)->AsString();
        return r;
    }
    // Added to the assertions after a save, so that a refused save shows the window's own message
    // in the test output. Empty when there was no message.
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString() : msg_->Mensagens().last().Texto;
    }
};

TEST_F(CadCodigosGeraisJanelas, ANewIpiFramingStoresTheWorkstationsDateAndTime) {
    // Together with the later reading of the clock this brackets the field's value. The second
    // taken off leaves room for a time whose milliseconds were cut.
    auto* f = Abrir<TF_CadEquadramentoIPI>();
    // Values of date-time fields are wall times.
    const QDateTime antes = DataHoraParede(QDateTime::currentDateTime()).addSecs(-1);
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    const QDateTime data =
        f->CDS_Dados()->FieldByName(QStringLiteral("DTA_ENQ_LEGAL_IPI"))->AsDateTime();
    EXPECT_GE(data, antes);
    EXPECT_LE(data, DataHoraParede(QDateTime::currentDateTime()));
    EXPECT_FALSE(f->DTE_Data->isEnabled());
    f->CDS_Dados()->FieldByName(QStringLiteral("COD_FENQ_LEGAL_IPI"))->SetAsInteger(998);
    f->CDS_Dados()
        ->FieldByName(QStringLiteral("DES_ENQ_LEGAL_IPI"))
        ->SetAsString(QStringLiteral("Enquadramento de teste"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // Both sides are formatted to whole seconds, so the time of day is compared as well as the
    // date, while fractions of a second play no part.
    EXPECT_EQ(Valor(QStringLiteral("select to_char(dta_enq_legal_ipi, 'DD/MM/YYYY HH24:MI:SS') "
                                   "from tab_fenq_legal_ipi where cod_fenq_legal_ipi = 998")),
              data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

TEST_F(CadCodigosGeraisJanelas, TheUnitWindowKeepsToTheLoggedTaxpayerAndThisProgramsSystem) {
    auto* f = Abrir<TF_CadUndMedida>();
    // CX must not appear, as it belongs to the other taxpayer and another system.
    EXPECT_EQ(Coluna(f->CDS_Dados(), QStringLiteral("COD_FUNIDADE")),
              QStringList{QStringLiteral("KG")});
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    TClientDataSet* ds = f->CDS_Dados();
    // Taxpayer, system and status are filled in by the window on inclusion. The test then sets
    // only the code and description, so the save depends on these values.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString(), kA);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_FSISTEMA"))->AsString(),
              QStringLiteral("LEDRAVON01"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FLG_STATUS_REG"))->AsInteger(), 1);
    EXPECT_FALSE(f->LBC_Sistema->isEnabled());
    EXPECT_TRUE(f->LBC_Sistema->currentText().startsWith(QStringLiteral("LEDRAVON01 - ")))
        << f->LBC_Sistema->currentText().toStdString();
    ds->FieldByName(QStringLiteral("COD_FUNIDADE"))->SetAsString(QStringLiteral("LT"));
    ds->FieldByName(QStringLiteral("DES_UNIDADE"))->SetAsString(QStringLiteral("Litro"));
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The coalesce turns a null association into -1, so the expected "-1" at the end means that
    // the column was left null and not filled with 0.
    EXPECT_EQ(Valor(QStringLiteral("select concat(cod_fsistema, '|', flg_status_reg, '|', "
                                   "coalesce(lj_associacao, -1)) from tab_funidade where "
                                   "cod_fcontribuinte = '%1' and cod_funidade = 'LT'")
                        .arg(kA)),
              QStringLiteral("LEDRAVON01|1|-1"));
    // The new unit must pass the window's own filter to show up beside KG. The list is sorted
    // first, so the check doesn't depend on the order of the records.
    QStringList codigos = Coluna(f->CDS_Dados(), QStringLiteral("COD_FUNIDADE"));
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("KG"), QStringLiteral("LT")}));
}

TEST_F(CadCodigosGeraisJanelas, TheCountryWindowListsBrazil) {
    auto* f = Abrir<TF_CadPais>();
    EXPECT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FPAIS"), 1058));
    EXPECT_EQ(f->CDS_Dados()->FieldByName(QStringLiteral("DES_PAIS"))->AsString(),
              QStringLiteral("Brasil"));
    EXPECT_EQ(f->NomeRelatorio(), QStringLiteral("Pais"));
    // Brazil is offered whatever was typed.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), TPais::SQLComboPais(QStringLiteral("nenhum país"))),
              QStringList{QStringLiteral("1058")});
}

TEST_F(CadCodigosGeraisJanelas, TheOtherWindowsOpenOnTheirTablesWithTheirReports) {
    auto* g = Abrir<TF_CadGenero>();
    // The genre code is searched as text, with its leading zero, while the activity and service
    // codes below are numbers.
    EXPECT_TRUE(g->CDS_Dados()->Locate(QStringLiteral("COD_FGENERO"), QStringLiteral("00")));
    EXPECT_EQ(g->NomeRelatorio(), QStringLiteral("Genero"));
    auto* t = Abrir<TF_CadTipoAtvItem>();
    EXPECT_TRUE(t->CDS_Dados()->Locate(QStringLiteral("COD_FTIPO_ATIV_ITEM"), 9));
    EXPECT_TRUE(t->NomeRelatorio().isEmpty());
    auto* s = Abrir<TF_CadTipoServico>();
    EXPECT_TRUE(s->CDS_Dados()->Locate(QStringLiteral("COD_FTP_SERVICO"), 101));
    // The inclusion is never saved, so nothing has to be deleted from the service types
    // afterwards.
    s->BB_Incluir()->click();
    EXPECT_EQ(s->CDS_Dados()->FieldByName(QStringLiteral("FLG_TP_SERVICO"))->AsString(),
              QStringLiteral("A"));
    // The date comes from the database server here, unlike the IPI framing, which takes the
    // workstation's clock.
    EXPECT_EQ(s->CDS_Dados()->FieldByName(QStringLiteral("DTA_TP_SERVICO"))->AsDate(),
              Conexao().PegarDataServidorBD());
    EXPECT_FALSE(s->DTE_Data->isEnabled());
}

}  // namespace
