// The ISS rate of a service item: the tenant's row for the municipality and service type with the
// latest validity date not after the operation date.

#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "U_ConexaoServidor.h"
#include "U_ParamISS.h"
#include "U_VorstalException.h"

namespace {

const QString kLicenca = QStringLiteral("11222333000181");
const QString kOutraLicenca = QStringLiteral("99888777000166");
constexpr qint64 kSaoPaulo = 3550308;
constexpr qint64 kRio = 3304557;
constexpr qint64 kServico = 101;

class AliquotaIss : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // The rows that apply, and rows of another municipality, service type and tenant that
        // would win by date if they applied.
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral(
                     "DELETE FROM tab_param_iss;"
                     "INSERT INTO tab_param_iss (cnpj_licenca, cod_fmunicipio, cod_ftp_servico, "
                     "dta_vigencia, alq_iss) VALUES "
                     "('%1', %3, %5, DATE '2020-01-01', 2), ('%1', %3, %5, DATE '2021-07-01', 3),"
                     "('%1', %4, %5, DATE '2019-01-01', 9), ('%1', %4, %5, DATE '2021-07-01', 9),"
                     "('%1', %3, 102, DATE '2019-01-01', 8), ('%1', %3, 102, DATE '2021-07-01', 8),"
                     "('%2', %3, %5, DATE '2019-01-01', 7), ('%2', %3, %5, DATE '2021-07-01', 7)")
                     .arg(kLicenca, kOutraLicenca)
                     .arg(kSaoPaulo)
                     .arg(kRio)
                     .arg(kServico));
    }
    void TearDown() override {
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("DELETE FROM tab_param_iss"));
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(AliquotaIss, TheRowValidAtTheDateApplies) {
    const struct {
        QDate Data;
        double Aliquota;
    } casos[] = {
        {QDate(2021, 6, 30), 2},   // the day before the new rate
        {QDate(2021, 7, 1), 3},    // the new rate's first day
        {QDate(2019, 12, 31), 0},  // before every row of the tenant
        {QDate(), 0},              // an unset date matches nothing
    };
    for (const auto& caso : casos)
        EXPECT_DOUBLE_EQ(
            TParamISS::RetornarAliquotaISS(kLicenca, kSaoPaulo, kServico, c_.get(), caso.Data),
            caso.Aliquota)
            << caso.Data.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    // Only another tenant's, municipality's or service type's rows: none applies.
    EXPECT_DOUBLE_EQ(
        TParamISS::RetornarAliquotaISS(kLicenca, kRio, 102, c_.get(), QDate(2022, 1, 1)), 0);
    EXPECT_DOUBLE_EQ(TParamISS::RetornarAliquotaISS(QStringLiteral("00000000000000"), kSaoPaulo,
                                                    kServico, c_.get(), QDate(2022, 1, 1)),
                     0);
}

TEST_F(AliquotaIss, ARowNeedsTenantDateServiceAndMunicipalityInThatOrder) {
    auto iss = TClasseNegocio::Novo<TParamISS>(c_.get());
    const auto mensagem = [&iss]() -> QString {
        try {
            iss->EfetuarPreValidacao();
        } catch (const EVorstalAlert& e) {
            return e.Message;
        }
        return QString();
    };
    iss->Setcnpj_licenca(QStringLiteral("   "));
    EXPECT_EQ(mensagem(), QStringLiteral("A Licença é obrigatória!"));
    iss->Setcnpj_licenca(kLicenca);
    EXPECT_EQ(mensagem(), QStringLiteral("A Data de Vigência é obrigatória!"));
    iss->dta_vigencia = TDateTime::FromQDate(QDate(2022, 1, 1));
    EXPECT_EQ(mensagem(), QStringLiteral("O Código do Serviço é obrigatório!"));
    iss->cod_ftp_servico = kServico;
    EXPECT_EQ(mensagem(), QStringLiteral("O Código do Municipio é obrigatório!"));
    iss->cod_fmunicipio = kSaoPaulo;
    iss->alq_ISS = 5;
    iss->Incluir();
    EXPECT_DOUBLE_EQ(
        TParamISS::RetornarAliquotaISS(kLicenca, kSaoPaulo, kServico, c_.get(), QDate(2022, 2, 1)),
        5);
}

}  // namespace
