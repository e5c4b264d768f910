/*
 * Loads and checks document situations and builds the combo queries that list them. The lookups
 * share one query description, which fixes table, key and displayed text, and differ in sort order
 * and condition. The two lookups by document kind turn the kind's first character into a list of
 * allowed codes and pass it on beside the typed search. A kind they don't recognise adds no
 * restriction.
 */
#include "U_SituacaoDocto.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("s.cod_fsituacao_docto");

// The caller supplies the order because the general lookups sort by description and those by
// document kind sort by code. The alias "s" set here is the one kCodigo and the conditions refer
// to, so they must change together.
TConsultaCodigo ConsultaSituacao(const QString& Ordem) {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fsituacao_docto s");
    c.Chave = kCodigo;
    c.Descricao = Concatenar({kCodigo, Separador(), QStringLiteral("s.des_situacao_docto")});
    c.Ordem = Ordem;
    return c;
}

QString SituacoesNaLista(const QStringList& Codigos) {
    return CodigoNaLista(kCodigo, Codigos);
}

}  // namespace

TSituacaoDocto::TSituacaoDocto(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TSituacaoDocto::~TSituacaoDocto() = default;

void TSituacaoDocto::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    // With no dataset only the base call has run, and the three fields stay as they were.
    if (!DataSet)
        return;
    cod_fsituacao_docto = DataSet->FieldByName(QStringLiteral("cod_fsituacao_docto"))->AsString();
    des_situacao_docto = DataSet->FieldByName(QStringLiteral("des_situacao_docto"))->AsString();
    dta_situacao_docto = DataSet->FieldByName(QStringLiteral("dta_situacao_docto"))->AsTDateTime();
}

void TSituacaoDocto::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Only the first failing check is reported, since each one throws; code comes before
    // description.
    if (cod_fsituacao_docto.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O código do situação da nota fiscal é obrigatório!"));
    if (des_situacao_docto.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A descrição do situação da nota fiscal é obrigatória!"));
}

// The name is upper-cased before comparing, so "cod_fsituacao_docto" and "COD_FSITUACAO_DOCTO"
// give the same label; an unknown name gives a null string.
QString TSituacaoDocto::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FSITUACAO_DOCTO"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_SITUACAO_DOCTO"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("DTA_SITUACAO_DOCTO"))
        return QStringLiteral("Data de Cadastro");
    return QString();
}

QString TSituacaoDocto::SQLComboSituacaoDocto(const QString& Valor) {
    return SQLPesquisa(ConsultaSituacao(QStringLiteral("s.des_situacao_docto")), Valor);
}

// Takes no typed text: the condition on the code is the whole filter.
QString TSituacaoDocto::SQLComboSituacaoDocto(qint64 Valor) {
    return SQLCodigo(ConsultaSituacao(QStringLiteral("s.des_situacao_docto")),
                     CodigoTextoIgualInteiro(kCodigo, Valor));
}

QString TSituacaoDocto::SQLComboSituacaoDoctoPorTipoDocto(const QString& TipoDocto,
                                                          const QString& Valor) {
    QString condicao;
    // Only the first character counts, so "10" is treated as "1". An empty kind becomes a null
    // character, which matches no branch and leaves the condition empty.
    const QChar tipo = TipoDocto.isEmpty() ? QChar() : TipoDocto.at(0);
    if (tipo == QLatin1Char('0') || tipo == QLatin1Char('1'))
        condicao = SituacoesNaLista({QStringLiteral("00"), QStringLiteral("02")});
    else if (tipo == QLatin1Char('2') || tipo == QLatin1Char('3'))
        condicao =
            SituacoesNaLista({QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"),
                              QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"),
                              QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")});
    return SQLPesquisa(ConsultaSituacao(kCodigo), Valor, condicao);
}

QString TSituacaoDocto::SQLComboSituacaoDoctoPorTipoDoctoEx(const QString& TipoDocto,
                                                            const QString& Valor) {
    QString condicao;
    const QChar tipo = TipoDocto.isEmpty() ? QChar() : TipoDocto.at(0);
    // The range compares characters, so "2", "4" and "6" restrict the list while "1", "7" or an
    // empty kind do not. Codes 04 and 05 are left out here, unlike in the lookup above.
    if (tipo >= QLatin1Char('2') && tipo <= QLatin1Char('6'))
        condicao = SituacoesNaLista(
            {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
             QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")});
    return SQLPesquisa(ConsultaSituacao(kCodigo), Valor, condicao);
}
