#include "U_ClasseNegocioFilho.h"

#include <QHash>
#include <QMetaObject>
#include <QMutex>

#include "U_VorstalException.h"

namespace {

// The first invokable constructor of a class taking exactly (connection, parent object), found
// once per class (as QMetaObject::newInstance would find it, without normalising the signature
// on every object); -1 when the class has none.
int ConstrutorFilho(TClasseObjetoFilho Classe) {
    static QMutex trava;
    static QHash<TClasseObjetoFilho, int> conhecidos;
    QMutexLocker travado(&trava);
    const auto it = conhecidos.constFind(Classe);
    if (it != conhecidos.constEnd())
        return it.value();
    int indice = -1;
    for (int i = 0; i < Classe->constructorCount() && indice < 0; ++i) {
        const QList<QByteArray> tipos = Classe->constructor(i).parameterTypes();
        if (tipos.size() == 2 && tipos[0] == "TConexaoServidor*" && tipos[1] == "TClasseNegocio*")
            indice = i;
    }
    conhecidos.insert(Classe, indice);
    return indice;
}

QObject* ConstruirFilho(TClasseObjetoFilho Classe, TConexaoServidor* ConexaoServidor,
                        TClasseNegocio* ObjetoPai) {
    const int indice = ConstrutorFilho(Classe);
    if (indice < 0)
        return nullptr;
    QObject* o = nullptr;
    void* argumentos[] = {&o, &ConexaoServidor, &ObjetoPai};
    if (Classe->static_metacall(QMetaObject::CreateInstance, indice, argumentos) >= 0)
        return nullptr;
    return o;
}

}  // namespace

TClasseNegocioFilho::TClasseNegocioFilho(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent), FObjetoNegocioPai(ObjetoPai) {}

TClasseNegocioFilho::~TClasseNegocioFilho() = default;

TNegocioPtr<TClasseNegocioFilho> TClasseNegocioFilho::CriarFilho(TClasseObjetoFilho Classe,
                                                                 TConexaoServidor* ConexaoServidor,
                                                                 TClasseNegocio* ObjetoPai) {
    QObject* o = Classe ? ConstruirFilho(Classe, ConexaoServidor, ObjetoPai) : nullptr;
    auto* filho = qobject_cast<TClasseNegocioFilho*>(o);
    if (!filho) {
        delete o;
        throw EVorstalError(
            QStringLiteral("Atenção Desenvolvedor: a classe (") +
            (Classe ? QString::fromLatin1(Classe->className()) : QStringLiteral("nula")) +
            QStringLiteral(
                ") não é um objeto filho com o construtor (ConexaoServidor, ObjetoPai)."));
    }
    TNegocioPtr<TClasseNegocioFilho> ptr(filho);
    ptr->CriarObjetosFilhos();
    return ptr;
}

void TClasseNegocioFilho::EfetuarValidacao() {
    if (FObjetoNegocioPai)
        AcertarChaveObjetoFilho(FObjetoNegocioPai);
    TClasseNegocio::EfetuarValidacao();
}
