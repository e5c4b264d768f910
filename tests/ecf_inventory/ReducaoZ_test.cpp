// Z reductions on their way into the table: the counter, date and period checks, the source
// code of an inserted reduction, the translated key errors, and the two lists over the units in
// service and the coupons within the day's COO range.

#include <gtest/gtest.h>

#include <QSet>
#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PeriodoEscritaTeste.h"
#include "TesteECF.h"
#include "TesteRegistros.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_JanelasEcfInventario.h"
#include "U_MovtoECF.h"
#include "U_ReducaoZ.h"
#include "U_RegistroClassesLog.h"
#include "U_VorstalException.h"

using namespace TesteECF;

namespace {

// Checks how a reduction is validated, stored, listed and found again, against a test database
// cleaned around each test. Writes go through the object's own methods, where the checks apply, or
// through InserirLinha, which skips them to set up rows directly. A refusal reaches the tests as
// text, either from TesteRegistros::Incluir or from Mensagem, and an empty text means success; the
// row counts and values read afterwards show whether the table really stayed as it was.
class ReducaoZ : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // The units are needed as well as the empty tables: the list and the search are judged
        // against them, with unit 1 in service, unit 2 inactivated and no unit 9.
        BancoEsquemaTeste::Executar(*c_, SQLLimparECF() + QLatin1Char(';') + SQLUnidadesECF());
    }
    void TearDown() override { BancoEsquemaTeste::Executar(*c_, SQLLimparECF()); }

    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // Counts the rows of every tenant, unit and day, so the expected numbers hold only because
    // each test starts from an empty table.
    int Reducoes() {
        return Valor(QStringLiteral("select count(*) from tab_freducaoz_old")).toInt();
    }
    // Runs a write and turns its EVorstalException into text. Other exception types pass through
    // and fail the test.
    static QString Mensagem(const std::function<void()>& escrita) {
        try {
            escrita();
        } catch (const EVorstalException& e) {
            // The detail is appended after a bar only when there is one, which is why callers look
            // for the main message with contains.
            return e.Message2.isEmpty() ? e.Message : e.Message + QLatin1Char('|') + e.Message2;
        }
        return QString();
    }
    // A reduction row written straight into the table.
    void InserirLinha(int Ecf, const QDate& Dia, const QString& Licenca = kLicenca) {
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("INSERT INTO tab_freducaoz_old (cod_fcontribuinte, "
                                "cod_festabelecimento, num_ecf, dta_reducaoz, num_cro, num_crz, "
                                "num_coo_ini, num_coo_fin, cod_fsistema, flg_status_reg, "
                                "cnpj_licenca) VALUES ('%1', '%2', %3, date '%4', 1, 1, 100, "
                                "200, 'LEDRAVON01', 1, '%5')")
                     .arg(kContribuinte, kEstabelecimento)
                     .arg(Ecf)
                     .arg(Dia.toString(Qt::ISODate), Licenca));
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(ReducaoZ, ChecksRefuseTheReductionBeforeAnyRowIsWritten) {
    struct Caso {
        const char* nome;
        std::function<void(TReducaoZ&)> ajuste;
        QString mensagem;
    };
    const QString cro = QStringLiteral(
        "O valor do CRO (Posição do Contador de Reinício de Operação) deve ser maior que 0 "
        "(zero).");
    const QString crz = QStringLiteral(
        "O valor do CRZ (Posição do Contador de Redução Z) deve ser maior que 0 (zero).");
    const QString coo = QStringLiteral(
        "O valor do NUM_COO_FIN (Número do Contador de Ordem de Operação do último documento "
        "emitido no dia (Número do COO na Redução Z)) deve ser maior que 0 (zero).");
    const QString data = QStringLiteral("A data da redução é de preenchimento Obrigatório!");
    // Zero and negative counters are refused alike, and with all three at 0 the CRO message comes
    // out, which pins the order of the checks. 30/12/1899 is day zero of TDateTime and counts as
    // no date, just like an invalid QDate.
    const Caso casos[] = {
        {"CRO 0", [](TReducaoZ& r) { r.num_cro = 0; }, cro},
        {"CRO negative", [](TReducaoZ& r) { r.num_cro = -1; }, cro},
        {"CRZ 0", [](TReducaoZ& r) { r.num_crz = 0; }, crz},
        {"final COO 0", [](TReducaoZ& r) { r.num_coo_fin = 0; }, coo},
        {"all three 0: CRO first", [](TReducaoZ& r) { r.num_cro = r.num_crz = r.num_coo_fin = 0; },
         cro},
        {"no date", [](TReducaoZ& r) { r.dta_reducaoz = QDate(); }, data},
        {"the empty date", [](TReducaoZ& r) { r.dta_reducaoz = QDate(1899, 12, 30); }, data},
        {"unknown establishment",
         [](TReducaoZ& r) { r.cod_festabelecimento = QStringLiteral("99999999000199"); },
         QStringLiteral("Código do ESTABELECIMENTO Constante na tabela REDUCAOZ não foi "
                        "encontrado na tabela de ESTABELECIMENTO")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A new valid reduction for each case, so only the adjusted field can cause the refusal.
        auto r = Reducao(c_.get());
        k.ajuste(*r);
        EXPECT_EQ(TesteRegistros::Incluir(*r), k.mensagem);
        // Checked inside the loop, so a case that stored its row despite the message is reported
        // under its own name.
        EXPECT_EQ(Reducoes(), 0);
    }
}

TEST_F(ReducaoZ, ClosedFiscalPeriodRefusesInsertUpdateAndDelete) {
    auto r = Reducao(c_.get());
    // Stored while the month is still open; afterwards the same object serves to try the update
    // and the deletion.
    ASSERT_EQ(TesteRegistros::Incluir(*r), QString());
    // Closes the fiscal book of March 2024, the month of both kDiaECF and the day after it.
    PeriodoEscritaTeste::InserirLinha(*c_, kLicenca, kContribuinte, kEstabelecimento,
                                      QStringLiteral("F"), QDate(2024, 3, 1), QStringLiteral("F"));
    const QString fechado = QStringLiteral(
        "A data informada no documento pertence a um período fechado - Operação não Autorizada!");
    // Uses the next day so that the key is new and a duplicate cannot be the reason for the
    // refusal.
    auto outra = Reducao(c_.get(), kDiaECF.addDays(1));
    EXPECT_TRUE(Mensagem([&] { outra->Incluir(); }).contains(fechado));
    r->num_crz = 42;
    EXPECT_TRUE(Mensagem([&] { r->Alterar(); }).contains(fechado));
    EXPECT_TRUE(Mensagem([&] { r->Excluir(); }).contains(fechado));
    // One row means that neither the second insert nor the deletion took effect, and the CRZ still
    // at 41 below means the same for the update to 42.
    EXPECT_EQ(Reducoes(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select num_crz from tab_freducaoz_old")), QStringLiteral("41"));
    // The next month is open.
    auto abril = Reducao(c_.get(), QDate(2024, 4, 2));
    EXPECT_EQ(Mensagem([&] { abril->Incluir(); }), QString());
}

TEST_F(ReducaoZ, AnInsertedReductionIsStoredAsKeyedInTheProgram) {
    // Keyed in and imported alike.
    for (bool importacao : {false, true}) {
        SCOPED_TRACE(importacao ? "import" : "window");
        // Each pass takes its own day, because both rows stay in the table and the rest of their
        // key is equal.
        auto r = Reducao(c_.get(), kDiaECF.addDays(importacao ? 1 : 0));
        r->SetFlgIntegracao(importacao);
        // A different source is put in the object beforehand, so finding LEDRAVON01 in the table
        // proves that the insert replaced it.
        r->cod_fsistema = QStringLiteral("TARQUELO01");
        ASSERT_EQ(TesteRegistros::Incluir(*r), QString());
        EXPECT_EQ(Valor(QStringLiteral("select cod_fsistema from tab_freducaoz_old where "
                                       "dta_reducaoz = date '%1'")
                            .arg(r->dta_reducaoz.toString(Qt::ISODate))),
                  QStringLiteral("LEDRAVON01"));
    }
    // An alteration keeps the source it has.
    BancoEsquemaTeste::Executar(*c_, QStringLiteral("update tab_freducaoz_old set cod_fsistema = "
                                                    "'TARQUELO01'"));
    auto r = Reducao(c_.get());
    // Loads the stored source into the object, so that Alterar writes back what the row has.
    r->Ler();
    r->num_crz = 50;
    r->Alterar();
    // The 50 shows that the update did reach the row, so the unchanged source is not just the
    // effect of nothing being written.
    EXPECT_EQ(Valor(QStringLiteral("select cod_fsistema || '/' || num_crz from "
                                   "tab_freducaoz_old where dta_reducaoz = date '2024-03-20'")),
              QStringLiteral("TARQUELO01/50"));
}

// An import stores its reductions by bulk copy, and stores a refused copy's lines again by
// their inserts: both give the same row, with or without a tenant column in the import's row.
TEST_F(ReducaoZ, AnImportRowCopiedIsStoredAsItsInsertStoresIt) {
    struct TCaso {
        const char* Nome;
        bool ComLicenca;
    };
    for (const TCaso& caso :
         {TCaso{"tenant of the object", false}, TCaso{"tenant of the row", true}}) {
        SCOPED_TRACE(caso.Nome);
        // Removes the rows of the previous pass; the comparison below expects exactly two.
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("DELETE FROM tab_freducaoz_old"));
        TClientDataSet ds;
        // Only collects field definitions; the fields exist once CreateDataSet has run, so all
        // calls must come before it.
        const auto campo = [&ds](const char* nome, TFieldType tipo, int tamanho = 0) {
            ds.FieldDefs().Add(QString::fromLatin1(nome), tipo, tamanho);
        };
        campo("COD_FCONTRIBUINTE", ftString, 14);
        campo("COD_FESTABELECIMENTO", ftString, 14);
        campo("NUM_ECF", ftInteger);
        campo("DTA_REDUCAOZ", ftDate);
        campo("NUM_CRO", ftInteger);
        campo("NUM_CRZ", ftInteger);
        campo("NUM_COO_FIN", ftInteger);
        campo("VLR_GT_FIN", ftFloat);
        campo("VLR_BRUTO", ftFloat);
        campo("VLR_CANCELADO", ftFloat);
        campo("COD_FSISTEMA", ftString, 10);
        if (caso.ComLicenca)
            campo("CNPJ_LICENCA", ftString, 14);
        ds.CreateDataSet();
        // Rebuilds the dataset with a single row in which only the date varies, so any other
        // difference between the stored rows comes from the way they were written.
        const auto linha = [&](const QDate& dia) {
            ds.EmptyDataSet();
            ds.Append();
            ds.FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->SetAsString(kContribuinte);
            ds.FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))->SetAsString(kEstabelecimento);
            ds.FieldByName(QStringLiteral("NUM_ECF"))->SetAsInteger(1);
            ds.FieldByName(QStringLiteral("DTA_REDUCAOZ"))->SetAsDate(dia);
            ds.FieldByName(QStringLiteral("NUM_CRO"))->SetAsInteger(3);
            ds.FieldByName(QStringLiteral("NUM_CRZ"))->SetAsInteger(41);
            ds.FieldByName(QStringLiteral("NUM_COO_FIN"))->SetAsInteger(200);
            // This value and the next have more decimals than the table keeps: 1234.56789 must
            // become 1234.57 and 100.125 must become 100.13, by the insert and by the copy alike.
            ds.FieldByName(QStringLiteral("VLR_GT_FIN"))->SetAsFloat(1234.56789);
            ds.FieldByName(QStringLiteral("VLR_BRUTO"))->SetAsFloat(100.125);
            // VLR_CANCELADO left null; COD_FSISTEMA an empty text.
            ds.FieldByName(QStringLiteral("COD_FSISTEMA"))->SetAsString(QString());
            if (caso.ComLicenca)
                ds.FieldByName(QStringLiteral("CNPJ_LICENCA"))->SetAsString(kLicenca);
            ds.Post();
        };
        auto r = Reducao(c_.get());
        // When the row brings its tenant, the object is given a different one, so kLicenca in the
        // result can only have come from the row.
        r->Setcnpj_licenca(caso.ComLicenca ? QStringLiteral("00000000000000") : kLicenca);
        linha(kDiaECF);
        BancoEsquemaTeste::Executar(*c_, r->MontarSQLInclusaoIntegracao(&ds));
        // The second row needs another day, since the same key would collide with the row just
        // inserted.
        linha(kDiaECF.addDays(1));
        // Columns and values come from separate methods and are paired by position, so both must
        // follow the same order, including the optional tenant.
        c_->CopiarLinhas(r->PegarNomeTabelaSQL(), r->ColunasInclusaoIntegracao(),
                         {r->ValoresInclusaoIntegracao(&ds)});
        c_->CommitTransaction();
        // The distinct count covers the columns without the date, the one meant to differ, and
        // treats nulls as equal; 1 therefore means identical rows. count(column) skips nulls, so 0
        // shows that a missing amount and an empty source are both stored as null.
        const QString linhas = Valor(QStringLiteral(
            "select count(distinct (cod_fcontribuinte, cod_festabelecimento, num_ecf, num_cro, "
            "num_crz, num_coo_ini, num_coo_fin, vlr_gt_ini, vlr_gt_fin, vlr_bruto, "
            "vlr_cancelado, cod_fsistema, cnpj_licenca, mapa_id)) || '/' || count(*) || '/' || "
            "max(vlr_gt_fin) || '/' || max(vlr_bruto) || '/' || count(vlr_cancelado) || '/' || "
            "count(cod_fsistema) || '/' || max(cnpj_licenca) from tab_freducaoz_old"));
        EXPECT_EQ(linhas, QStringLiteral("1/2/1234.57/100.13/0/0/") + kLicenca);
    }
}

TEST_F(ReducaoZ, ListShowsOnlyReductionsOfUnitsInServiceOfTheTenant) {
    InserirLinha(1, kDiaECF);              // shown
    InserirLinha(9, kDiaECF);              // no such unit
    InserirLinha(1, QDate(2023, 12, 31));  // before its registration
    // Being inactive does not hide a unit's past: its inactivation falls between this day and 1
    // August, so this reduction is listed and the next one is not.
    InserirLinha(2, QDate(2023, 3, 10));   // inactive unit, in service
    InserirLinha(2, QDate(2023, 8, 1));    // after its inactivation
    InserirLinha(1, QDate(2024, 3, 21), TesteRegistros::kOutraLicenca);  // another tenant's
    auto r = Reducao(c_.get());
    TClientDataSet ds;
    c_->AbrirSQL(r->SQLListaCadastro(), ds);
    QStringList linhas;
    for (ds.First(); !ds.Eof(); ds.Next())
        linhas << ds.FieldByName(QStringLiteral("NUM_ECF"))->AsString() + QLatin1Char(' ') +
                      ds.FieldByName(QStringLiteral("DTA_REDUCAOZ"))
                          ->AsDateTime()
                          .date()
                          .toString(Qt::ISODate) +
                      QLatin1Char(' ') + ds.FieldByName(QStringLiteral("DES_ECF"))->AsString() +
                      QLatin1Char(' ') +
                      ds.FieldByName(QStringLiteral("DES_STATUS_REG"))->AsString();
    // Newest first; a unit without its model text still has a description.
    EXPECT_EQ(linhas,
              QStringList({QStringLiteral("1 2024-03-20 2D -  - FAB001 1. Inserido"),
                           QStringLiteral("2 2023-03-10 2D - MX-20 - FAB002 1. Inserido")}));
}

TEST_F(ReducaoZ, SearchJoinsTheCouponsWithinTheDaysCooRangeComparedAsNumbers) {
    InserirLinha(1, kDiaECF);
    // The range is 100 to 200, both ends included. As text, "00000121" would sort before "100" and
    // be lost; as a number it is inside. " 200 " counts despite its blanks, "CANC-9" is no number
    // and is passed over, 350 and 99 lie outside, and item 7 has a fitting number on the wrong
    // day.
    BancoEsquemaTeste::Executar(
        *c_, SQLItemCupom(1, QStringLiteral("150"), 10) + QLatin1Char(';') +
                 SQLItemCupom(2, QStringLiteral("00000121"), 20) + QLatin1Char(';') +
                 SQLItemCupom(3, QStringLiteral(" 200 "), 30) + QLatin1Char(';') +
                 SQLItemCupom(4, QStringLiteral("CANC-9"), 40) + QLatin1Char(';') +
                 SQLItemCupom(5, QStringLiteral("350"), 50) + QLatin1Char(';') +
                 SQLItemCupom(6, QStringLiteral("99"), 60) + QLatin1Char(';') +
                 SQLItemCupom(7, QStringLiteral("150"), 70, kDiaECF.addDays(1)));
    auto r = Reducao(c_.get());
    TClientDataSet ds;
    c_->AbrirSQL(r->SQLPesquisaPadrao(), ds);
    // A set, because the test makes no claim about the order of the rows.
    QSet<QString> itens;
    for (ds.First(); !ds.Eof(); ds.Next())
        itens << ds.FieldByName(QStringLiteral("NUM_FMOVTO_ECF"))->AsString() + QLatin1Char('/') +
                     ds.FieldByName(QStringLiteral("NUM_CUPOM"))->AsString() + QLatin1Char('/') +
                     ds.FieldByName(QStringLiteral("DES_PRODUTO"))->AsString();
    // The coupon number is compared as a number but shown as stored, with its zeros and blanks.
    EXPECT_EQ(itens, QSet<QString>({QStringLiteral("1/150/Parafuso"),
                                    QStringLiteral("2/00000121/Parafuso"),
                                    QStringLiteral("3/ 200 /Parafuso")}));
}

TEST_F(ReducaoZ, TheInconsistencyFilterPointsAtTheStoredReduction) {
    InserirLinha(1, kDiaECF);
    struct Caso {
        const char* ecf;
        qint64 cooFinal;  // 0: not read
    };
    // The filter carries the unit as text: surrounding blanks are accepted, while "X1" gives unit
    // 0 and no row is read.
    for (const Caso& k : {Caso{"1", 200}, Caso{" 1 ", 200}, Caso{"X1", 0}}) {
        SCOPED_TRACE(k.ecf);
        TFiltroInconsistenciaFiscal filtro;
        filtro.Origem = tdDoctoECF;
        filtro.CodFcontribuinte = kContribuinte;
        filtro.CodFestabelecimento = kEstabelecimento;
        filtro.FlgDoctoFiscal = QString::fromLatin1(k.ecf);
        filtro.DtaDoctoFiscal = kDiaECF.startOfDay();
        // The stored row has CRZ 1, not 41, so the reduction is located by its unit and day and
        // not by this number.
        filtro.CodFDoctoFiscal = 41;
        filtro.ChvEscrita = 3;
        // Starts from a blank object, so a final COO of 200 can only come from the stored row.
        auto r = TClasseNegocio::Novo<TReducaoZ>(c_.get());
        r->CarregarFiltroInconsistencia(filtro);
        EXPECT_EQ(r->num_ecf, k.cooFinal > 0 ? 1 : 0);
        // The day is taken from the filter even when no reduction was read.
        EXPECT_EQ(r->dta_reducaoz, kDiaECF);
        EXPECT_EQ(r->num_coo_fin, k.cooFinal);
        EXPECT_EQ(r->FiltroInconsistenciaFiscal().CodFDoctoFiscal, 41);
    }
}

TEST_F(ReducaoZ, TheLogEditorFindsBothClasses) {
    // Must run before Criar, which looks up the classes by the numbers registered here.
    RegistrarJanelasEcfInventario();
    const auto reducao = RegistroClassesLog::Criar(701, c_.get());
    EXPECT_NE(qobject_cast<TReducaoZ*>(reducao.get()), nullptr);
    const auto item = RegistroClassesLog::Criar(801, c_.get());
    // ASSERT rather than EXPECT, because the next line dereferences the result of the same cast.
    ASSERT_NE(qobject_cast<TMovtoECF*>(item.get()), nullptr);
    // An item created for the log stands alone, without a reduction as its parent.
    EXPECT_EQ(qobject_cast<TMovtoECF*>(item.get())->ObjetoNegocioPai(), nullptr);
}

}  // namespace
