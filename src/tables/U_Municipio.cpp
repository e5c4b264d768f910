/*
 * Turns imported rows into insert statements, finds a municipality's code by its name and builds
 * the municipality lookups. The link to a state is computed in SQL from kFaixaUF, which the
 * registration list and the lookups share, so both derive the state in the same way. On import,
 * the code passes through ValidarCodigoIntegracao and enters the statement as a bare number, while
 * name and date go through TConexaoServidor::Texto. PegarCodigoMunicipio is the method here that
 * queries the server, through the object's connection.
 */
#include "U_Municipio.h"

#include <QRegularExpression>
#include <QStringList>

#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("m.cod_fmunicipio");

// The state whose IBGE range holds the municipality's code.
const QString kFaixaUF = QStringLiteral(
    "m.cod_fmunicipio between u.cod_uf_ibge * 100000 and u.cod_uf_ibge * 100000 + 99999");

// The inner join on kFaixaUF supplies the state: a state with IBGE code 35 covers 3500000 to
// 3599999, so 3550308 falls to it. A municipality outside every range drops out of the lookups.
TConsultaCodigo ConsultaMunicipio() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fmunicipio m inner join tab_fuf u on ") + kFaixaUF;
    c.Chave = kCodigo;
    c.Descricao = Concatenar({kCodigo, Separador(), QStringLiteral("m.des_municipio"), Separador(),
                              QStringLiteral("u.cod_fuf")});
    c.Colunas = {QStringLiteral("u.cod_fuf")};
    c.Ordem = QStringLiteral("m.des_municipio");
    return c;
}

// The code as a bare number: only digits ever reach the statement.
QString LiteralCodigo(const QString& Valor) {
    // The check trims a copy of its own, so a padded " 3550308 " passes it and has to be trimmed
    // again before it joins the statement.
    TMunicipio::ValidarCodigoIntegracao(Valor);
    return Valor.trimmed();
}

// A date field as day/month/year; a text field as it stands.
QString TextoData(const TField* Campo) {
    // The municipality layout has already written its date as dd/mm/yyyy text, which must pass
    // unchanged. Other values are read as dates, and an invalid one gives an empty text.
    const QVariant v = Campo->Value();
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    const QDate d = Campo->AsDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

TMunicipio::TMunicipio(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TMunicipio::~TMunicipio() = default;

void TMunicipio::ValidarCodigoIntegracao(const QString& Valor) {
    // The pattern is static so that it is compiled once and not again for each imported row.
    // "3550308" passes; an empty value, "35A" and the eight digits of "35503080" raise.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,7}$"));
    if (!numero.match(Valor.trimmed()).hasMatch())
        throw EVorstalErrorIntegration(QStringLiteral("Código do município inválido: ") + Valor +
                                       QLatin1Char('.'));
}

QString TMunicipio::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    if (!DataSet)
        return QString();
    return QStringLiteral(
               "insert into tab_fmunicipio (COD_FMUNICIPIO, DES_MUNICIPIO, DTA_MUNICIPIO) "
               "values (") +
           LiteralCodigo(DataSet->FieldByName(QStringLiteral("COD_FMUNICIPIO"))->AsString()) +
           QStringLiteral(", ") +
           TConexaoServidor::Texto(
               DataSet->FieldByName(QStringLiteral("DES_MUNICIPIO"))->AsString()) +
           QStringLiteral(", ") +
           TConexaoServidor::Texto(
               TextoData(DataSet->FieldByName(QStringLiteral("DTA_MUNICIPIO")))) +
           QLatin1Char(')');
}

QString TMunicipio::SQLListaCadastro() {
    // The left join keeps municipalities that fit no state's range, so they can still be seen in
    // the registration list, unlike in the lookups.
    return QStringLiteral(
               "select m.cod_fmunicipio, m.des_municipio, u.cod_fuf, m.dta_municipio "
               "from tab_fmunicipio m left join tab_fuf u on ") +
           kFaixaUF;
}

QString TMunicipio::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FMUNICIPIO"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_MUNICIPIO"))
        return QStringLiteral("Município");
    if (n == QLatin1String("DTA_MUNICIPIO"))
        return QStringLiteral("Data");
    if (n == QLatin1String("COD_FUF"))
        return QStringLiteral("UF");
    return QString();
}

qint64 TMunicipio::PegarCodigoMunicipio(const QString& Cidade) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select m.cod_fmunicipio from tab_fmunicipio m where m.des_municipio = ") +
            TConexaoServidor::Texto(Cidade.trimmed()) +
            QStringLiteral(" order by m.cod_fmunicipio"),
        ds);
    // A query that did not open and a name that was not found both return 0, so the caller has to
    // treat 0 as no municipality.
    if (!ds.Active() || ds.IsEmpty())
        return 0;
    ds.First();
    // The query orders by code, so the first row holds the lowest. It is read before the loop
    // below, which moves the cursor to the end of the dataset.
    const qint64 codigo = ds.Fields(0)->AsInteger();
    if (ds.RecordCount() > 1) {
        QStringList codigos;
        for (; !ds.Eof(); ds.Next())
            codigos << ds.Fields(0)->AsString();
        // The alert does not stop the caller. With codes 10 and 20 under one name, the log lists
        // "10, 20" and the method still returns 10.
        GravarLog(tlAlerta,
                  QStringLiteral("[TMunicipio] O nome de município \"") + Cidade +
                      QStringLiteral("\" pertence a mais de um município (") +
                      codigos.join(QStringLiteral(", ")) +
                      QStringLiteral("); foi usado o código ") + QString::number(codigo) +
                      QLatin1Char('.'),
                  true);
    }
    return codigo;
}

QString TMunicipio::SQLComboMunicipio(const QString& Valor) {
    return SQLPesquisa(ConsultaMunicipio(), Valor);
}

QString TMunicipio::SQLComboMunicipio(qint64 Valor) {
    return SQLCodigo(ConsultaMunicipio(), CodigoIgualInteiro(kCodigo, Valor));
}
