#include "U_LayOutNFSGravacao.h"

#include <QMetaProperty>

#include "U_TiposBasicos.h"

TLayOutNFSGravacao::TLayOutNFSGravacao(TClasseObjeto Classe, const QStringList& Colunas,
                                       QObject* parent)
    : TLayoutBase(parent), FColunas(Colunas) {
    SetClasseObjeto(Classe);
    SetGravarLote(false);
}

void TLayOutNFSGravacao::NovaExecucao() {
    TLayoutBase::NovaExecucao();
    FRecusadas.clear();
}

void TLayOutNFSGravacao::TratarErro(const QString& Mensagem1, const QString& Mensagem2, int Linha) {
    FRecusadas.insert(Linha);
    TLayoutBase::TratarErro(Mensagem1, Mensagem2, Linha);
}

void TLayOutNFSGravacao::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    const QMetaObject* classe = ClasseObjeto();
    int idx = 0;
    for (const QString& coluna : FColunas) {
        const QString nome = coluna.toUpper();
        // The tenant is the layout's own.
        if (nome == QLatin1String("CNPJ_LICENCA"))
            continue;
        TTipoCampoLayout tipo = tclDouble;
        const int p = classe != nullptr ? classe->indexOfProperty(coluna.toLower().toLatin1()) : -1;
        if (p >= 0) {
            const QMetaType t = classe->property(p).metaType();
            if (t == QMetaType::fromType<QString>())
                tipo = tclString;
            else if (t == QMetaType::fromType<qint64>() || t == QMetaType::fromType<int>())
                tipo = tclInteger;
            else if (t == QMetaType::fromType<TDateTime>())
                tipo = tclDate;
        }
        AdicionarCampo(++idx, nome, nome, tipo, tipo == tclString ? 2048 : 20,
                       tipo == tclDouble ? 4 : 0, 0, 0, QString(), false, QString(), opDireita,
                       false);
    }
}
