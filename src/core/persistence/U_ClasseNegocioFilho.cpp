/*
 * Creates a child business object from a class chosen at run time, and has its validation take the
 * parent's key before the inherited checks run.
 */
#include "U_ClasseNegocioFilho.h"

#include <QMetaObject>

#include "U_VorstalException.h"

TClasseNegocioFilho::TClasseNegocioFilho(TConexaoServidor* ConexaoServidor,
                                         TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent), FObjetoNegocioPai(ObjetoPai) {}

TClasseNegocioFilho::~TClasseNegocioFilho() = default;

TNegocioPtr<TClasseNegocioFilho> TClasseNegocioFilho::CriarFilho(TClasseObjetoFilho Classe,
                                                                 TConexaoServidor* ConexaoServidor,
                                                                 TClasseNegocio* ObjetoPai) {
    QObject* o =
        Classe ? Construir(Classe, IndiceConstrutor(Classe, "TConexaoServidor*,TClasseNegocio*"),
                           {&ConexaoServidor, &ObjetoPai})
               : nullptr;
    // The cast gives null for an object of another class; o is then deleted here because nothing
    // owns it yet. When o is null already, the delete does nothing.
    auto* filho = qobject_cast<TClasseNegocioFilho*>(o);
    if (!filho) {
        delete o;
        throw EVorstalError(
            QStringLiteral("Atenção Desenvolvedor: a classe (") +
            (Classe ? QString::fromLatin1(Classe->className()) : QStringLiteral("nula")) +
            QStringLiteral(
                ") não é um objeto filho com o construtor (ConexaoServidor, ObjetoPai)."));
    }
    // The pointer takes ownership before CriarObjetosFilhos runs, so an exception raised there
    // does not leak the object.
    TNegocioPtr<TClasseNegocioFilho> ptr(filho);
    ptr->CriarObjetosFilhos();
    return ptr;
}

void TClasseNegocioFilho::EfetuarValidacao() {
    // The key is copied first so that the inherited validation sees the parent's current key.
    if (FObjetoNegocioPai)
        AcertarChaveObjetoFilho(FObjetoNegocioPai);
    TClasseNegocio::EfetuarValidacao();
}
