// The ICMS adjustment-code register stores a code only in its official form (the ledgers read it
// by position): two-letter state, third and fourth characters digits, eight characters for a
// ledger code and ten for a document code, upper case, no blanks.

#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "U_CodigoAjusteICMS.h"
#include "U_ConexaoServidor.h"
#include "U_TipoAjusteICMS.h"
#include "U_VorstalException.h"

namespace {

// Offers good and malformed codes to the ICMS adjustment register and checks which are stored and
// how the others are refused. Each attempt goes through TTipoAjusteICMS, as a real inclusion
// would, and comes back as a text: empty when stored, the refusal's message otherwise. All rows
// belong to this one taxpayer number, which lets the fixture delete them before and after each
// test without touching other rows. The stored codes are read back at the end, so a code that was
// refused but still written would be noticed.
const QString kContribuinteCodigos = QStringLiteral("52525252000152");

class CodigoAjusteOficial : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
    }
    // The rows are deleted first because Limpar needs the connection that is released next.
    void TearDown() override {
        Limpar();
        c_.reset();
    }
    void Limpar() {
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("delete from tab_ajuste_icms where cod_fcontribuinte = '%1'")
                     .arg(kContribuinteCodigos));
    }
    // Stores the code through the register's class: the refusal's message, empty when stored.
    QString Incluir(const QString& Codigo) {
        TTipoAjusteICMS a(c_.get());
        a.SetTipoOperacao(toInclusao);
        a.Setcnpj_licenca(kContribuinteCodigos);
        a.cod_fcontribuinte = kContribuinteCodigos;
        a.cod_ajuste_icms = Codigo;
        a.des_ajuste_icms = QStringLiteral("Ajuste");
        a.dta_vigencia = TDateTime::FromQDate(QDate(2024, 1, 1));
        a.flg_uf = QStringLiteral("SP");
        a.flg_apuracao = QStringLiteral("0");
        a.flg_utilizacao = QStringLiteral("0");
        a.flg_sequencial = QStringLiteral("0099");
        // The mark is derived from the code only when Problema finds nothing wrong with it. A
        // malformed code gets "N" instead, so that it still reaches Incluir and the refusal under
        // test comes from there.
        a.flg_icms_st = CodigoAjusteICMS::Problema(Codigo).isEmpty()
                            ? TTipoAjusteICMS::MarcaICMSSTDoCodigo(Codigo)
                            : QStringLiteral("N");
        try {
            a.Incluir();
        } catch (const EVorstalException& e) {
            // Both parts of the message are joined by a bar, so a test can search for the reason
            // without knowing which part carries it.
            return e.Message2.isEmpty() ? e.Message : e.Message + QLatin1Char('|') + e.Message2;
        }
        return QString();
    }
    QString Guardados() {
        // string_agg gives null when there are no rows; coalesce turns that into an empty text.
        // The codes are sorted so the result does not depend on the order of insertion.
        return BancoEsquemaTeste::Valor(
            *c_, QStringLiteral("select coalesce(string_agg(cod_ajuste_icms, ',' order by "
                                "cod_ajuste_icms), '') from tab_ajuste_icms where "
                                "cod_fcontribuinte = '%1'")
                     .arg(kContribuinteCodigos));
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(CodigoAjusteOficial, OnlyTheOfficialFormIsStoredAndTheRefusalNamesFieldAndValue) {
    // The two accepted codes have eight and ten characters. The refused ones depart from the form
    // by letter case, a letter in the third or fourth place, a blank at the start or inside, a
    // length of seven or nine, or a prefix that is no state.
    const struct {
        const char* codigo;
        const char* motivo;  // part of the refusal, nullptr when stored
    } casos[] = {
        {"SP000099", nullptr},           {"SP10090001", nullptr},
        {"sp100099", "maiúsculas"},      {"SPX00099", "3º e o 4º"},
        {"SP0X0099", "3º e o 4º"},       {" SP000099", "espaços"},
        {"SP00 0099", "espaços"},        {"SP00009", "8 caracteres"},
        {"SP0000999", "8 caracteres"},   {"XX000099", "sigla de uma UF"},
        {"S1000099", "sigla de uma UF"},
    };
    for (const auto& c : casos) {
        // The codes are plain ASCII, but the reasons hold accented letters and are therefore read
        // as UTF-8 below.
        const QString codigo = QString::fromLatin1(c.codigo);
        const QString recusa = Incluir(codigo);
        if (c.motivo == nullptr) {
            EXPECT_EQ(recusa, QString()) << c.codigo;
            continue;
        }
        EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.motivo))) << recusa.toStdString();
        EXPECT_TRUE(recusa.contains(QStringLiteral("Código do Ajuste"))) << recusa.toStdString();
        // The code must appear between quotes exactly as given, so that a leading blank, as in "
        // SP000099", is visible in the message.
        EXPECT_TRUE(recusa.contains(QLatin1Char('"') + codigo + QLatin1Char('"')))
            << recusa.toStdString();
    }
    // Accepted rows pile up over the loop, so exactly the two well-formed codes must remain.
    EXPECT_EQ(Guardados(), QStringLiteral("SP000099,SP10090001"));
}

}  // namespace
