#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;
class QTemporaryFile;

// Writes a set of files all or nothing: each file is written to a temporary name beside its
// target, and Concluir renames them all when every one is complete. Whatever is not concluded is
// removed when the object goes.
class TGravacaoArquivos {
  public:
    TGravacaoArquivos();
    ~TGravacaoArquivos();
    TGravacaoArquivos(const TGravacaoArquivos&) = delete;
    TGravacaoArquivos& operator=(const TGravacaoArquivos&) = delete;

    // A new temporary file for `destino`, open for writing. Raises EVorstalError when it cannot be
    // created (a missing folder, no permission).
    QIODevice& Novo(const QString& destino);
    // The same, writing the bytes at once.
    void Gravar(const QString& destino, const QByteArray& conteudo);
    // Flushes every temporary file to disk and renames it over its target (an older file is
    // replaced in one step, never deleted first); raises EVorstalError on failure.
    void Concluir();
    // The targets, in the order they were opened.
    QStringList Arquivos() const { return destinos_; }

  private:
    std::vector<std::unique_ptr<QTemporaryFile>> temporarios_;
    QStringList destinos_;
};
