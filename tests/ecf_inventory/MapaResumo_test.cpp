// Daily summary maps on their way into the table: the counters, the GT range and the liquid
// value against the rate-line bases in whole units, the numbering, the source system and the
// ERP store fields, and the rate lines written and deleted with their header.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteECF.h"
#include "TesteRegistros.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_MR_CAB.h"

using namespace TesteECF;

namespace {

// Builds summary maps in memory with their rate lines, writes them through TMRCAB and checks both
// the message returned and the rows stored. The fixture's Mapa produces a header whose liquid
// value is 140.00 and a single rate line with a base chosen by the test, so the base decides
// whether the map balances. A test then alters one or two fields and calls Incluir, where an empty
// text means that the map was accepted. The sum of the bases is held by the object, so
// CalculaSomaBases has to run after the lines are filled or read back and before the map is
// written or deleted.
const QDate kDiaMapa(2024, 3, 1);

class MapaResumo : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(*c_, LimparMapas() + QLatin1Char(';') + SQLUnidadesECF());
    }
    void TearDown() override {
        // The store table is created by one test alone. Dropping it after each one keeps the other
        // tests from finding it and taking the integration as present.
        BancoEsquemaTeste::Executar(
            *c_, LimparMapas() + QStringLiteral("; DROP TABLE IF EXISTS rclojas"));
    }
    static QString LimparMapas() {
        // Rate lines are deleted before the headers they belong to.
        return QStringLiteral("DELETE FROM tab_mr_det; DELETE FROM tab_mr_cab; ") + SQLLimparECF();
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }

    // A map of ECF `Ecf` whose GT runs 100.00 to 250.50 with a discount of 10.00 and 0.50
    // cancelled (liquid 140.00), and one ICMS rate line of base `Base` at 18%.
    TNegocioPtr<TMRCAB> Mapa(double Base, int Ecf = 1) {
        auto m = TClasseNegocio::Novo<TMRCAB>(c_.get());
        m->Setcnpj_licenca(kLicenca);
        m->cod_fcontribuinte = kContribuinte;
        m->cod_festabelecimento = kEstabelecimento;
        m->num_id = m->PegarProximoSequencial();
        m->num_ecf = Ecf;
        m->dta_movimento = kDiaMapa;
        // Asks for the next operation number of this ECF, so num_ecf has to be set first. The
        // number comes from the maps already stored: a second map built before the first is
        // written would get the same one.
        m->num_seq_operacao =
            m->PegarProximoNR_SEQ_OPER(kContribuinte, kEstabelecimento, m->num_ecf);
        m->num_cont_cro = 1;
        m->num_cont_crz = 1;
        m->vlr_gt_inicial = 100.00;
        m->vlr_gt_final = 250.50;
        m->vlr_tot_desconto = 10.00;
        m->vlr_tot_cancel = 0.50;
        TListaFilhos* linhas = m->ListaMRDET();
        TClientDataSet* ds = linhas->DataSetControle();
        // Opens a new record in the list's data set; the fields set below belong to that record
        // until Post stores it.
        linhas->IncluirFilho();
        ds->FieldByName(QStringLiteral("FLG_TP_IMPOSTO"))->SetValue(QStringLiteral("ICMS"));
        ds->FieldByName(QStringLiteral("FLG_TP_TRIBUTACAO"))->SetValue(QStringLiteral("T"));
        ds->FieldByName(QStringLiteral("ALQ_TRIBUTACAO"))->SetValue(18.0);
        ds->FieldByName(QStringLiteral("VLR_BASE_CALC"))->SetValue(Base);
        ds->FieldByName(QStringLiteral("VLR_TRIBUTACAO"))->SetValue(Base * 0.18);
        ds->Post();
        // Runs after Post so that the new line is counted. Without it the liquid value would be
        // compared with a sum that lacks this base.
        m->CalculaSomaBases();
        return m;
    }

    std::unique_ptr<TConexaoServidor> c_;
};

const QString kMsgLiquido = QStringLiteral(
    "Atenção! O Valor Liquido tem que ser igual ao somatório de Base de Calculo das Aliquotas "
    "+ Total não tributado. Verifique!!!");

TEST_F(MapaResumo, ChecksAndWholeUnitComparisonOfTheLiquidValue) {
    struct Caso {
        const char* nome;
        double base;
        std::function<void(TMRCAB&)> ajuste;
        QString mensagem;
    };
    const QString cro = QStringLiteral(
        "O valor do CRO (Posição do Contador de Reinício de Operação) deve ser maior que 0 "
        "(zero).");
    const QString crz = QStringLiteral(
        "O valor do CRZ (Posição do Contador de Redução Z) deve ser maior que 0 (zero).");
    const QString gt = QStringLiteral("O valor de GT Inicial não pode ser maior que GT Final!");
    const auto nada = [](TMRCAB&) {};
    // An empty message marks a map that must be accepted. In the third case 250.50 - 100.00 -
    // 10.00 leaves 140.50, which goes to 140 and matches the base. In the GT case the liquid value
    // does not match the base 0.0 either, so the message expected shows that the GT range is
    // checked first.
    const Caso casos[] = {
        {"bases 139.60 give 140 like the liquid 140.00", 139.60, nada, QString()},
        {"bases 138.40 give 138", 138.40, nada, kMsgLiquido},
        {"liquid 140.50 goes to 140", 140.00, [](TMRCAB& m) { m.vlr_tot_cancel = 0.0; }, QString()},
        {"liquid 141.50 goes to 142", 141.00,
         [](TMRCAB& m) {
             // Without the cancellation and with 1.00 added, the liquid value is 141.50. It goes
             // to the even 142 and no longer matches the base of 141.
             m.vlr_tot_cancel = 0.0;
             m.vlr_tot_acrescimo = 1.0;
         },
         kMsgLiquido},
        {"GT start above GT end", 0.0, [](TMRCAB& m) { m.vlr_gt_inicial = 250.51; }, gt},
        {"CRO 0 before the date", 139.60,
         [](TMRCAB& m) {
             // The date is cleared as well, so getting the CRO message shows that the counter is
             // checked before the date.
             m.num_cont_cro = 0;
             m.dta_movimento = QDate();
         },
         cro},
        {"CRZ 0 before the date", 139.60,
         [](TMRCAB& m) {
             // Two faults again, this time to place the CRZ check before that of the date.
             m.num_cont_crz = 0;
             m.dta_movimento = QDate();
         },
         crz},
        {"no date", 139.60, [](TMRCAB& m) { m.dta_movimento = QDate(); },
         QStringLiteral("A data da redução é de preenchimento Obrigatório!")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        auto m = Mapa(k.base);
        // Applied after Mapa has summed the bases, so a case changes the header and leaves the sum
        // as it was.
        k.ajuste(*m);
        const int antes = Valor(QStringLiteral("select count(*) from tab_mr_cab")).toInt();
        EXPECT_EQ(TesteRegistros::Incluir(*m), k.mensagem);
        const int depois = Valor(QStringLiteral("select count(*) from tab_mr_cab")).toInt();
        // The row count proves that a refused map is not written at all, besides returning its
        // message.
        EXPECT_EQ(depois - antes, k.mensagem.isEmpty() ? 1 : 0);
    }
    // The first accepted map: gross and liquid recomputed from the grand totals.
    EXPECT_EQ(Valor(QStringLiteral("select vlr_tot_brt || ' ' || vlr_tot_liq from tab_mr_cab "
                                   "order by num_id limit 1")),
              QStringLiteral("150.50 140.00"));
}

TEST_F(MapaResumo, NumberingSourceSystemAndRateLines) {
    auto a = Mapa(139.60);
    // Written before b is built, because Mapa takes the operation number at that moment; b then
    // gets 2.
    ASSERT_EQ(TesteRegistros::Incluir(*a), QString());
    auto b = Mapa(139.60);
    // a leaves the source system unset and is stored with LEDRAVON01; a value set by the caller,
    // as here, must be kept.
    b->cod_fsistema = QStringLiteral("TARQUELO01");
    ASSERT_EQ(TesteRegistros::Incluir(*b), QString());
    auto outra = Mapa(139.60, 2);
    ASSERT_EQ(TesteRegistros::Incluir(*outra), QString());
    // Numbering runs per ECF: 1 and 2 for the first, and 1 again for the second. The single arg
    // call replaces all three %1 markers with the licence.
    EXPECT_EQ(
        Valor(QStringLiteral("select string_agg(num_ecf || ':' || num_seq_operacao || ':' "
                             "|| cod_fsistema || ':' || cnpj_licenca, ',' order by num_id) "
                             "from tab_mr_cab")),
        QStringLiteral("1:1:LEDRAVON01:%1,1:2:TARQUELO01:%1,2:1:LEDRAVON01:%1").arg(kLicenca));
    // Each rate line carries its header's identifier, ECF and day.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_mr_det d join tab_mr_cab c using "
                                   "(cod_fcontribuinte, cod_festabelecimento, num_id) where "
                                   "d.num_ecf = c.num_ecf and d.dta_movimento = c.dta_movimento "
                                   "and d.num_seq_operacao = c.num_seq_operacao")),
              QStringLiteral("3"));
    // Deleting a header takes its rate lines along.
    auto apagar = TClasseNegocio::Novo<TMRCAB>(c_.get());
    // A new object needs just the licence and the key before Ler, which loads the rest of b's
    // header.
    apagar->Setcnpj_licenca(kLicenca);
    apagar->cod_fcontribuinte = kContribuinte;
    apagar->cod_festabelecimento = kEstabelecimento;
    apagar->num_id = b->num_id;
    apagar->Ler();
    // The liquid-value check runs on deletion too, over the rate lines read back.
    apagar->ListaMRDET()->LerFilhos();
    // Sums the lines just read; with the bases still at zero the deletion would be refused as
    // unbalanced.
    apagar->CalculaSomaBases();
    apagar->Excluir();
    // Three maps with one line each were stored, so two of each must remain.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_mr_det")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_mr_cab")), QStringLiteral("2"));
}

TEST_F(MapaResumo, WithTheErpStoreTableANewMapGetsAssociationAndStoreZero) {
    // The table is left without rows: its existence alone is what turns the integration on.
    BancoEsquemaTeste::Executar(*c_, QStringLiteral("CREATE TABLE rclojas (lj_codig integer)"));
    auto m = Mapa(139.60);
    // Values other than zero are set on purpose, so that the 0:0 read back can only come from the
    // insertion.
    m->lj_associacao = QStringLiteral("7");
    m->lj_codig = 12;
    // The probe does not spoil an open transaction.
    c_->StartTransaction();
    EXPECT_TRUE(m->IntegracaoTarquelo());
    c_->CommitTransaction();
    ASSERT_EQ(TesteRegistros::Incluir(*m), QString());
    EXPECT_EQ(Valor(QStringLiteral("select lj_associacao || ':' || lj_codig from tab_mr_cab")),
              QStringLiteral("0:0"));
}

// Rounding half up would give 141 for 140,5, so that case tells the two rules apart; 141,5 goes to
// 142 under both. The negative halves follow the same rule: -0,5 gives 0 and -1,5 gives -2. Values
// that are not halves go to the nearest unit.
TEST(MapaResumoUnidades, HalvesGoToTheEvenUnit) {
    const std::pair<const char*, qint64> casos[] = {
        {"140,5", 140}, {"141,5", 142}, {"139,6", 140}, {"138,4", 138}, {"-0,5", 0}, {"-1,5", -2},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(TMRCAB::UnidadesInteiras(Currency::FromString(QString::fromLatin1(texto))),
                  esperado)
            << texto;
}

}  // namespace

namespace {

// The coupon items edited on a map are written with it; deleting the map leaves them.
TEST_F(MapaResumo, CouponItemsEditedOnTheMapAreWrittenWithItAndOutliveIt) {
    // One item of 5.00 is stored beforehand for coupon 55, on the map's own day.
    BancoEsquemaTeste::Executar(*c_, SQLItemCupom(9001, QStringLiteral("55"), 5.00, kDiaMapa));
    auto m = Mapa(139.60);
    // Selects the coupon whose items the list reads, so it is set before LerFilhos.
    m->num_coo_sel = 55;
    TListaFilhos* itens = m->ListaDoctoECFCupomItens();
    itens->LerFilhos();
    TClientDataSet* ds = itens->DataSetControle();
    ASSERT_EQ(ds->RecordCount(), 1);
    itens->IncluirFilho();
    // Writes to the current record of the list, which is the one IncluirFilho has just opened.
    const auto definir = [ds](const char* campo, const QVariant& v) {
        ds->FieldByName(QString::fromLatin1(campo))->SetValue(v);
    };
    definir("COD_FCONTRIBUINTE", kContribuinte);
    definir("COD_FESTABELECIMENTO", kEstabelecimento);
    definir("NUM_ECF", 1);
    definir("DTA_MOVTO_ECF", kDiaMapa);
    definir("NR_SEQ_OPER", QStringLiteral("55"));
    // The item's identifier is taken from the list's own child object, which numbers the records
    // of that table.
    definir("NUM_FMOVTO_ECF", itens->ObjetoFilho()->PegarProximoSequencial());
    definir("COD_FPRODUTO", QStringLiteral("P1"));
    definir("COD_FTIPO_ATIV_ITEM", 0);
    definir("COD_FBARRAS", QStringLiteral("7890001"));
    definir("VLR_ITEM", 7.0);
    ds->Post();
    // ExcluirFilho acts on the current record, so the cursor goes back to the item read from the
    // table; otherwise the new one would be removed.
    ds->First();
    itens->ExcluirFilho();
    ASSERT_EQ(TesteRegistros::Incluir(*m), QString());
    // The 5.00 item is gone and the 7.00 one is there, so the removal and the addition both
    // reached the table with the map.
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(vlr_item::text, ',') from tab_fmovto_ecf "
                                   "where nr_seq_oper = '55'")),
              QStringLiteral("7.00"));

    // The lines are read back and summed again before Excluir, since the liquid value check also
    // runs on deletion.
    m->ListaMRDET()->LerFilhos();
    m->CalculaSomaBases();
    m->Excluir();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_mr_cab")), QStringLiteral("0"));
    // The coupon item stays after its map is deleted, unlike the rate lines, which go with the
    // header.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fmovto_ecf")), QStringLiteral("1"));
}

}  // namespace
