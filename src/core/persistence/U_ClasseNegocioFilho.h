#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// Class reference of child business classes: the meta-object of a class with a Q_INVOKABLE
// constructor taking the connection and the parent object, declared exactly as
// (TConexaoServidor*, TClasseNegocio*[, QObject* parent = nullptr]).
using TClasseObjetoFilho = const QMetaObject*;

// A detail row of another business object (a document's item, a product's GTIN). It knows its
// parent object (not owned) and, before every write, copies the parent's key into its own key
// properties, so the row always carries the parent's current key. The rows of one parent are
// edited in memory in a TListaFilhos and written by the parent's ProcessarFilhos.
class TClasseNegocioFilho : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(TClasseNegocio* ObjetoNegocioPai READ ObjetoNegocioPai WRITE SetObjetoNegocioPai)

  public:
    Q_INVOKABLE explicit TClasseNegocioFilho(TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai, QObject* parent = nullptr);
    ~TClasseNegocioFilho() override;

    // Constructs an object of the class through its (connection, parent object) constructor and
    // runs CriarObjetosFilhos. Raises EVorstalError when the class has no such constructor.
    static TNegocioPtr<TClasseNegocioFilho> CriarFilho(TClasseObjetoFilho Classe,
                                                       TConexaoServidor* ConexaoServidor,
                                                       TClasseNegocio* ObjetoPai);

    TClasseNegocio* ObjetoNegocioPai() const { return FObjetoNegocioPai; }
    void SetObjetoNegocioPai(TClasseNegocio* v) { FObjetoNegocioPai = v; }

    // The query of the parent's stored children, filtered by the parent's key; empty here.
    virtual QString SQLListarFilhos() { return QString(); }
    // The same query with its values apart, for the lists' reads (its Literal is
    // SQLListarFilhos()); here the literal text alone, which goes as it is.
    virtual TInstrucaoParametrizada InstrucaoListarFilhos() { return {SQLListarFilhos(), {}, {}}; }
    // Whether that query runs on the plan the session keeps for it (TPlanoMantido), for the rows
    // of a table that fills and empties again as it is used; not here.
    virtual bool ListarComPlanoMantido() const { return false; }
    // Copies the parent's key values into this object's key properties; nothing here.
    virtual void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) { (void)ObjetoPai; }

    // Whether the list may send the inserts of its new rows together, in one round trip: only
    // for a class whose insert ends with its statement (Incluir not its own, no large texts,
    // no child rows, nothing in DepoisDeGravar), in this class and in every class under it.
    virtual bool InclusaoConjunta() const { return false; }

    // With a parent set, the parent's key first; then the inherited validation. Child classes
    // that validate call this one.
    void EfetuarValidacao() override;

  protected:
    TClasseNegocio* FObjetoNegocioPai = nullptr;
};
