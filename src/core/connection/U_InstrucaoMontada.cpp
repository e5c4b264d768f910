#include "U_InstrucaoMontada.h"

#include "U_ConexaoServidor.h"

TInstrucaoMontada& TInstrucaoMontada::Sql(const QString& Trecho) {
    FInstrucao.Literal += Trecho;
    FInstrucao.Texto += Trecho;
    return *this;
}

void TInstrucaoMontada::Marcador(const QString& Valor) {
    FInstrucao.Valores.emplace_back(Valor.toUtf8());
    FInstrucao.Texto += QLatin1Char('$') + QString::number(FInstrucao.Valores.size());
}

TInstrucaoMontada& TInstrucaoMontada::Texto(const QString& Valor) {
    const QString literal = TConexaoServidor::Texto(Valor);
    FInstrucao.Literal += literal;
    if (Valor.isEmpty())
        FInstrucao.Texto += literal;
    else
        Marcador(Valor);
    return *this;
}

TInstrucaoMontada& TInstrucaoMontada::Numero(qint64 Valor) {
    const QString texto = QString::number(Valor);
    FInstrucao.Literal += texto;
    Marcador(texto);
    return *this;
}

TInstrucaoMontada& TInstrucaoMontada::Numero(const QString& Digitos) {
    FInstrucao.Literal += Digitos;
    Marcador(Digitos);
    return *this;
}

TInstrucaoMontada& TInstrucaoMontada::Data(const TConexaoDialeto& Dialeto, const QDate& Valor) {
    const QString literal = Dialeto.DataToSQL(Valor);
    FInstrucao.Literal += literal;
    if (literal == QLatin1String("null")) {
        FInstrucao.Texto += literal;
        return *this;
    }
    FInstrucao.Valores.emplace_back(TDialetoSQL::TextoData(Valor).toUtf8());
    FInstrucao.Texto +=
        Dialeto.DataParametro(QLatin1Char('$') + QString::number(FInstrucao.Valores.size()));
    return *this;
}

TInstrucaoMontada& TInstrucaoMontada::EmLista(const QStringList& Literais,
                                              const QStringList& Elementos) {
    FInstrucao.Literal +=
        QStringLiteral(" in (") + Literais.join(QStringLiteral(", ")) + QLatin1Char(')');
    FInstrucao.Texto += QStringLiteral(" = any(");
    Marcador(QLatin1Char('{') + Elementos.join(QLatin1Char(',')) + QLatin1Char('}'));
    FInstrucao.Texto += QLatin1Char(')');
    return *this;
}

TInstrucaoMontada& TInstrucaoMontada::EmNumeros(const QStringList& Numeros) {
    return EmLista(Numeros, Numeros);
}

TInstrucaoMontada& TInstrucaoMontada::EmTextos(const QStringList& Textos) {
    QStringList literais, elementos;
    for (const QString& t : Textos) {
        literais << TConexaoServidor::Texto(t);
        QString e = t;
        e.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        e.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        elementos << QLatin1Char('"') + e + QLatin1Char('"');
    }
    return EmLista(literais, elementos);
}
