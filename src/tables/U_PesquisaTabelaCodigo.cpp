#include "U_PesquisaTabelaCodigo.h"

#include <QRegularExpression>

#include "U_DialetoSQL.h"
#include "U_PesquisaSemAcento.h"
#include "U_VorstalException.h"

namespace PesquisaTabelaCodigo {

namespace {

const QString kListaInvalida = QStringLiteral("Lista de exclusão inválida.");

QString Selecao(const TConsultaCodigo& c) {
    QString sql = QStringLiteral("select ") + c.Chave + QStringLiteral(" as chave_combo, ") +
                  c.Descricao + QStringLiteral(" as DESC_Combo");
    for (const QString& coluna : c.Colunas)
        sql += QStringLiteral(", ") + coluna;
    return sql + QStringLiteral(" from ") + c.Tabela;
}

QString Ordem(const TConsultaCodigo& c) {
    return c.Ordem.isEmpty() ? QString() : QStringLiteral(" order by ") + c.Ordem;
}

// The items of a comma-separated list, each matching `item` (its first capture is the code);
// an invalid item raises.
QStringList ItensLista(const QString& Lista, const QRegularExpression& item) {
    QStringList codigos;
    if (Lista.trimmed().isEmpty())
        return codigos;
    for (const QString& parte : Lista.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = item.match(parte);
        if (!m.hasMatch())
            throw EVorstalAlert(kListaInvalida);
        codigos << m.captured(1);
    }
    return codigos;
}

}  // namespace

QString Separador() {
    return QStringLiteral("' - '");
}

QString Concatenar(const QStringList& Partes) {
    return QStringLiteral("concat(") + Partes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString Texto(const QString& Valor) {
    return TDialetoSQL::Texto(Valor);
}

QString ValorPesquisa(const QString& Valor) {
    const QString v =
        Valor.contains(QLatin1Char('%')) ? Valor : QLatin1Char('%') + Valor + QLatin1Char('%');
    return v.toUpper();
}

QString CondicaoPesquisa(const QString& TextoSQL, const QString& Valor) {
    return PesquisaSemAcento::CondicaoLike(TextoSQL, ValorPesquisa(Valor));
}

QString SQLPesquisa(const TConsultaCodigo& Consulta, const QString& Valor,
                    const QString& Condicao) {
    const QString texto =
        Consulta.TextoPesquisa.isEmpty() ? Consulta.Descricao : Consulta.TextoPesquisa;
    QString sql = Selecao(Consulta) + QStringLiteral(" where ");
    if (!Condicao.isEmpty())
        sql += Condicao + QStringLiteral(" and ");
    return sql + CondicaoPesquisa(texto, Valor) + Ordem(Consulta);
}

QString SQLCodigo(const TConsultaCodigo& Consulta, const QString& Condicao) {
    return Selecao(Consulta) + QStringLiteral(" where ") + Condicao + Ordem(Consulta);
}

QString CodigoIgualTexto(const QString& Coluna, const QString& Valor) {
    return Coluna + QStringLiteral(" = ") + Texto(Valor);
}

QString CodigoIgualInteiro(const QString& Coluna, qint64 Valor) {
    return Coluna + QStringLiteral(" = ") + QString::number(Valor);
}

QString CodigoTextoComoNumero(const QString& Coluna) {
    return QStringLiteral("case when trim(%1) ~ '^[0-9]+$' then trim(%1)::numeric end").arg(Coluna);
}

QString CodigoTextoIgualInteiro(const QString& Coluna, qint64 Valor) {
    return CodigoTextoComoNumero(Coluna) + QStringLiteral(" = ") + QString::number(Valor);
}

QString CodigoNaLista(const QString& Coluna, const QStringList& Codigos) {
    if (Codigos.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList literais;
    for (const QString& c : Codigos)
        literais << Texto(c);
    return Coluna + QStringLiteral(" in (") + literais.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString CodigoForaDaLista(const QString& Coluna, const QStringList& Codigos) {
    if (Codigos.isEmpty())
        return QString();
    QStringList literais;
    for (const QString& c : Codigos)
        literais << Texto(c);
    return Coluna + QStringLiteral(" not in (") + literais.join(QLatin1Char(',')) +
           QLatin1Char(')');
}

QString CodigoForaDaListaInteiros(const QString& Coluna, const QList<qint64>& Codigos) {
    if (Codigos.isEmpty())
        return QString();
    QStringList numeros;
    for (qint64 c : Codigos)
        numeros << QString::number(c);
    return Coluna + QStringLiteral(" not in (") + numeros.join(QLatin1Char(',')) + QLatin1Char(')');
}

QStringList CodigosListaExclusao(const QString& ListaEx) {
    static const QRegularExpression item(QStringLiteral("^\\s*'([A-Za-z]{2})'\\s*$"));
    QStringList codigos = ItensLista(ListaEx, item);
    for (QString& c : codigos)
        c = c.toUpper();
    return codigos;
}

QList<qint64> InteirosListaExclusao(const QString& ListaEx) {
    static const QRegularExpression item(QStringLiteral("^\\s*([0-9]{1,9})\\s*$"));
    QList<qint64> numeros;
    for (const QString& c : ItensLista(ListaEx, item))
        numeros << c.toLongLong();
    return numeros;
}

}  // namespace PesquisaTabelaCodigo
