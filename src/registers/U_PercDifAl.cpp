#include "U_PercDifAl.h"

#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace {

double FatorVigente(const QDate& Data, const QString& Contribuinte, const QString& UF,
                    TConexaoServidor* Conexao, const QString& Coluna) {
    TClientDataSet ds;
    Conexao->AbrirSQL(TPercDifAl::SQLFatorVigente(Data, Contribuinte, UF, Conexao), ds);
    if (!ds.Active() || ds.IsEmpty())
        return 0;
    ds.First();
    return ds.FieldByName(Coluna)->AsFloat();
}

}  // namespace

TPercDifAl::TPercDifAl(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TPercDifAl::~TPercDifAl() = default;

void TPercDifAl::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (uf_destino_difal.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A UF de destino é obrigatória!"));
    if (dta_vigencia.Vazia())
        throw EVorstalAlert(QStringLiteral("A Data de Vigência é obrigatória!"));
    if (fator_difal == 0)
        throw EVorstalAlert(QStringLiteral("O Fator de Diferencial de Alíquota é obrigatório!"));
}

QString TPercDifAl::SQLListaCadastro() {
    // Every taxpayer's rows, but only those of the tenant logged in.
    return QStringLiteral("select p.* from tab_perc_difal p where p.cnpj_licenca = ") +
           TConexaoServidor::Texto(cnpj_licenca());
}

QString TPercDifAl::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FCONTRIBUINTE"))
        return QStringLiteral("Contribuinte");
    if (n == QLatin1String("DTA_VIGENCIA"))
        return QStringLiteral("Data de Vigência");
    if (n == QLatin1String("FATOR_DIFAL"))
        return QStringLiteral("Fator Diferencial Alíquota");
    if (n == QLatin1String("FATOR_FD_POBREZA"))
        return QStringLiteral("Fator Fundo Combate a Pobreza");
    if (n == QLatin1String("UF_DESTINO_DIFAL"))
        return QStringLiteral("UF de Destino");
    if (n == QLatin1String("LJ_ASSOCIACAO"))
        return QStringLiteral("Associação");
    return QString();
}

void TPercDifAl::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("FATOR_DIFAL") || n == QLatin1String("FATOR_FD_POBREZA"))
        Campo->SetDisplayFormat(QStringLiteral("##0.00"));
}

QString TPercDifAl::SQLFatorVigente(const QDate& Data, const QString& Contribuinte,
                                    const QString& UF, TConexaoServidor* Conexao) {
    // An empty date is written as null, which no validity date is compared true with.
    return QStringLiteral(
               "select p.fator_difal, p.fator_fd_pobreza from tab_perc_difal p "
               "where p.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(Contribuinte) + QStringLiteral(" and p.uf_destino_difal = ") +
           TConexaoServidor::Texto(UF) + QStringLiteral(" and p.dta_vigencia <= ") +
           Conexao->DataToSQL(Data) + QStringLiteral(" order by p.dta_vigencia desc limit 1");
}

double TPercDifAl::PegarAliquota_Difal(const QDate& Data, const QString& Contribuinte,
                                       const QString& UF, TConexaoServidor* Conexao) {
    return FatorVigente(Data, Contribuinte, UF, Conexao, QStringLiteral("FATOR_DIFAL"));
}

double TPercDifAl::PegarAliquota_FundoCombatePobreza(const QDate& Data, const QString& Contribuinte,
                                                     const QString& UF, TConexaoServidor* Conexao) {
    return FatorVigente(Data, Contribuinte, UF, Conexao, QStringLiteral("FATOR_FD_POBREZA"));
}
